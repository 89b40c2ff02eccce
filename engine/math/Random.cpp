#include "engine/math/Random.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr uint32_t RotateLeft(uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}

// Constant-initialized, so it is ready before any other file's static initializers could use it.
constinit Random gGlobalRandom{0};

}  // namespace

Random& Random::Global()
{
    return gGlobalRandom;
}

void Random::InitGlobalState(uint64_t seed)
{
    gGlobalRandom.InitState(seed);
}

void Random::SetState(const State& state)
{
    if ((state[0] | state[1] | state[2] | state[3]) == 0u) {
        InitState(0);
        return;
    }
    state_ = state;
}

uint32_t Random::NextUInt()
{
    uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
    uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float Random::Value()
{
    // 24 bits fill a float mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

uint32_t Random::Below(uint32_t span)
{
    // Reject the lowest 2^32 mod span raw values so every residue is equally likely.
    uint32_t threshold = (0u - span) % span;
    for (;;) {
        uint32_t r = NextUInt();
        if (r >= threshold) return r % span;
    }
}

int Random::Range(int min, int max)
{
    if (min == max) return min;
    if (min < max) {
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + Below(span));
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(static_cast<int64_t>(min) - Below(span));
}

float Random::Range(float min, float max)
{
    float t = Value();
    float result = min + (max - min) * t;
    // Rounding of (max - min) can step just past an end; the promise is both ends inclusive.
    float low = min < max ? min : max;
    float high = min < max ? max : min;
    return Mathf::Clamp(result, low, high);
}

Vector2 Random::InsideUnitCircle()
{
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere()
{
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere()
{
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        float sqr = p.SqrMagnitude();
        // Points too near the centre would lose precision when scaled up to the surface.
        if (sqr <= 1.0f && sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Quaternion Random::RotationUniform()
{
    // A uniform direction in 4D is a uniformly distributed rotation.
    for (;;) {
        Quaternion q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        float sqr = Quaternion::Dot(q, q);
        if (sqr <= 1.0f && sqr > 1e-4f) {
            float length = std::sqrt(sqr);
            return {q.x / length, q.y / length, q.z / length, q.w / length};
        }
    }
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax)
{
    float h = Mathf::Lerp(hueMin, hueMax, Value());
    float s = Mathf::Lerp(saturationMin, saturationMax, Value());
    float v = Mathf::Lerp(valueMin, valueMax, Value());
    float a = Mathf::Lerp(alphaMin, alphaMax, Value());
    Color color = Color::HSVToRGB(h, s, v);
    color.a = a;
    return color;
}

}  // namespace engine
