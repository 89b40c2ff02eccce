/*
 * Implements the Vector3 functions that need roots, trigonometry, text formatting or Mathf.
 * SlerpUnclamped and RotateTowards share one scheme: split both vectors into unit direction and
 * length, turn the direction with TurnToward, change the length on its own, then multiply the two
 * together. Vectors too short to have a usable direction fall back to straight-line movement.
 * SmoothDamp alone carries state between calls, in the caller's velocity.
 */
#include "engine/math/Vector3.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Some unit vector perpendicular to the unit vector `v`.
Vector3 AnyPerpendicular(Vector3 v)
{
    // The cross product with Right is (0, z, -y), which vanishes when v lies along the x axis. Up
    // is then far from parallel to v and serves instead: for v = Right the result is Forward.
    Vector3 axis = Vector3::Cross(v, Vector3::Right());
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(v, Vector3::Up());
    return axis.Normalized();
}

// Turns unit `from` toward unit `to` by `angle` radians within their common plane.
Vector3 TurnToward(Vector3 from, Vector3 to, float angle)
{
    float cosine = Mathf::Clamp(Vector3::Dot(from, to), -1.0f, 1.0f);
    Vector3 axis = Vector3::Cross(from, to);
    // For unit inputs the squared length of the cross product is the squared sine of the angle, so
    // this catches directions that are nearly the same or nearly opposite, where no reliable axis
    // can be derived.
    if (axis.SqrMagnitude() < 1e-12f) {
        // Parallel directions: the same one needs no turn; opposite ones pick a perpendicular plane.
        if (cosine > 0.0f) return from;
        axis = AnyPerpendicular(from);
    } else {
        // The raw cross product is only as long as the sine of the angle; without unit length the
        // sine term below would be too small and the result would not stay a unit vector.
        axis = axis.Normalized();
    }
    // Rodrigues' formula with the axis perpendicular to `from`.
    return from * std::cos(angle) + Vector3::Cross(axis, from) * std::sin(angle);
}

}  // namespace

float& Vector3::operator[](int index)
{
    assert(index >= 0 && index < 3);
    return index == 0 ? x : (index == 1 ? y : z);
}

float Vector3::operator[](int index) const
{
    assert(index >= 0 && index < 3);
    return index == 0 ? x : (index == 1 ? y : z);
}

float Vector3::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const
{
    float length = Magnitude();
    return length > 1e-5f ? *this / length : Zero();
}

std::string Vector3::ToString() const
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z));
    return text;
}

float Vector3::Distance(Vector3 a, Vector3 b)
{
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t)
{
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    // A near-zero vector has no direction to turn and would spoil the divisions below.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 fromDir = a / lengthA;
    Vector3 toDir = b / lengthB;
    float angle = std::acos(Mathf::Clamp(Dot(fromDir, toDir), -1.0f, 1.0f));
    // With a = (2, 0, 0), b = (0, 4, 0) and t = 0.5 the direction turns 45 degrees and the length
    // becomes 3, giving about (2.12, 2.12, 0). Values of t outside [0, 1] turn beyond either end.
    Vector3 direction = TurnToward(fromDir, toDir, angle * t);
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    Vector3 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxDegreesDelta, float maxMagnitudeDelta)
{
    float lengthCurrent = current.Magnitude();
    float lengthTarget = target.Magnitude();
    if (lengthCurrent < 1e-6f || lengthTarget < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 fromDir = current / lengthCurrent;
    Vector3 toDir = target / lengthTarget;
    float angle = std::acos(Mathf::Clamp(Dot(fromDir, toDir), -1.0f, 1.0f));
    float maxRadians = maxDegreesDelta * Mathf::Deg2Rad;
    // Taking toDir once the limit covers the remaining angle prevents turning past the target.
    // Otherwise the turn is exactly maxRadians: from Right toward Up with a limit of 30 degrees
    // the direction becomes about (0.87, 0.5, 0).
    Vector3 direction = angle <= maxRadians ? toDir : TurnToward(fromDir, toDir, maxRadians);
    return direction * Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    // The axis only selects the sign; the size remains the full angle between the vectors, not the
    // angle seen along the axis. A zero dot product, as for parallel vectors, counts as positive.
    float sign = Dot(axis, Cross(from, to)) >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength)
{
    if (vector.SqrMagnitude() > maxLength * maxLength) return vector.Normalized() * maxLength;
    return vector;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal)
{
    float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < 1e-15f) return Zero();
    // Dividing by the squared length makes up for onNormal appearing twice, so it needs no
    // normalizing and no root: (3, 4, 0) onto (2, 0, 0) is 6 / 4 = 1.5 times the normal, or (3, 0,
    // 0).
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal)
{
    // A nearly zero normal projects to zero, so the vector then comes back unchanged.
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime)
{
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTarget = target;
    // Limiting the gap limits the speed: with maxSpeed 10 and smoothTime 0.5 the spring sees at
    // most 5 units. The target is then moved to match the shortened gap, which is why the real one
    // is saved first.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    // Must follow the computation of temp, which needs the velocity from before this step.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Past the target, or already on it (where the dot test alone would let leftover velocity carry on).
    Vector3 before = originalTarget - current;
    if (before.SqrMagnitude() == 0.0f || Dot(before, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Clearing the velocity lets the next call start at rest instead of being carried off the
        // target.
        currentVelocity = Zero();
    }
    return output;
}

}  // namespace engine
