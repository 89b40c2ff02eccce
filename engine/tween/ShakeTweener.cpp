/*
 * Builds a random path of offsets once and then plays it back around a captured start value.
 * Capture must run before Apply: it reads the base value and fills the waypoints, and Apply
 * interpolates between the two nearest ones and writes base plus offset. Since the path is fixed
 * after Capture, Apply holds no state and can be asked for any moment in any order.
 */
#include "engine/tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace engine::detail {

ShakeTweener::ShakeTweener(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 strength_,
                           int vibrato_, float randomness_, bool fadeOut_, uint64_t seed_)
    : getter(std::move(get)),
      setter(std::move(set)),
      strength(strength_),
      vibrato(vibrato_ < 1 ? 1 : vibrato_),
      randomness(std::clamp(randomness_, 0.0f, 180.0f)),
      fadeOut(fadeOut_),
      seed(seed_)
{
}

void ShakeTweener::Capture()
{
    base = getter();
    // Each shake draws from its own generator, so a shake looks the same however many run beside it.
    Random rng(seed);
    // At least two segments, so one moving waypoint stands between the zero ends: vibrato 10 over
    // 0.5 s gives 5 segments and 6 waypoints.
    const int segments = std::max(2, int(std::ceil(double(vibrato) * double(duration))));
    waypoints.assign(size_t(segments) + 1, Vector3::Zero());
    Vector3 direction = rng.OnUnitSphere();
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            // Roughly back where it came from, strayed by up to `randomness` degrees.
            const Vector3 back = -direction;
            Vector3 axis = Vector3::Cross(back, rng.OnUnitSphere()).Normalized();
            // The cross product vanishes when the random vector lies along `back`. Up replaces it,
            // and if `back` is vertical too, Right is perpendicular to it.
            if (axis == Vector3::Zero()) axis = Vector3::Cross(back, Vector3::Up()).Normalized();
            if (axis == Vector3::Zero()) axis = Vector3::Right();
            direction = (Quaternion::AngleAxis(rng.Range(-randomness, randomness), axis) * back).Normalized();
        }
        // With 5 segments the factor falls from 0.8 at i = 1 to 0.2 at i = 4.
        const float decay = fadeOut ? 1.0f - float(i) / float(segments) : 1.0f;
        waypoints[size_t(i)] = Vector3::Scale(direction, strength) * decay;
    }
}

void ShakeTweener::Apply(int loopIndex, double loopPosition)
{
    if (waypoints.size() < 2) return;
    const float f = std::clamp(Fraction(loopIndex, loopPosition), 0.0f, 1.0f);
    const float scaled = f * float(waypoints.size() - 1);
    size_t i = size_t(scaled);
    // At f = 1 `scaled` is the last index, which has no successor; stepping back one makes `local`
    // 1 and lands on the final zero offset.
    if (i >= waypoints.size() - 1) i = waypoints.size() - 2;
    const float local = scaled - float(i);
    Vector3 v = base + Vector3::LerpUnclamped(waypoints[i], waypoints[i + 1], local);
    if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    setter(v);
}

}  // namespace engine::detail
