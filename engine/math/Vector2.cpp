/*
 * Implements the Vector2 operations that need square roots, trigonometry, text formatting or
 * Mathf. The directional and length-based functions build on the header's SqrMagnitude and Dot.
 * Vectors are passed by value, so the one state carried between calls is the velocity that
 * SmoothDamp updates through its reference.
 */
#include "engine/math/Vector2.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {

float& Vector2::operator[](int index)
{
    assert(index >= 0 && index < 2);
    return index == 0 ? x : y;
}

float Vector2::operator[](int index) const
{
    assert(index >= 0 && index < 2);
    return index == 0 ? x : y;
}

float Vector2::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const
{
    float length = Magnitude();
    return length > 1e-5f ? *this / length : Zero();
}

std::string Vector2::ToString() const
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
    return text;
}

float Vector2::Distance(Vector2 a, Vector2 b)
{
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
{
    Vector2 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    // Equal points return here, which keeps the division below away from zero. A negative step
    // must skip the snap, because its square would look like a reach; it moves away from the
    // target instead. From (0, 0) to (3, 4), a step of 5 returns the target, 2 gives (1.2, 1.6)
    // and -5 gives (-3, -4).
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to)
{
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to)
{
    // The sign of the 2D cross product tells the turning side: (1, 0) to (0, 1) gives 1 and so
    // +90, the reverse gives -90. Exactly opposite vectors give 0 and count as +180.
    float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * (cross >= 0.0f ? 1.0f : -1.0f);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength)
{
    if (vector.SqrMagnitude() > maxLength * maxLength) return vector.Normalized() * maxLength;
    return vector;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime)
{
    // Written as a negation so that a NaN step also returns here, with the velocity untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp: x = 1 gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    Vector2 originalTarget = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // Past the target, or already on it (where the dot test alone would let leftover velocity carry on).
    Vector2 before = originalTarget - current;
    if (before.SqrMagnitude() == 0.0f || Dot(before, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = Zero();
    }
    return output;
}

}  // namespace engine
