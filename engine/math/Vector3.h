#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

/// A 3D vector or point in the engine's left-handed space: x right, y up, z forward. Plain value type.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// The zero vector.
    constexpr Vector3() = default;
    /// From components.
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    /// (v.x, v.y, z): a 2D vector lifted into 3D.
    explicit constexpr Vector3(Vector2 v, float z = 0.0f) : x(v.x), y(v.y), z(z) {}

    /// Named constants; the axes follow the engine space (x right, y up, z forward).
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    /// (x, y): the z component dropped.
    constexpr Vector2 ToVector2() const { return {x, y}; }

    /// Component by index: 0 = x, 1 = y, 2 = z; other indices are a programming error (debug assert, else z).
    float& operator[](int index);
    /// Component by index: 0 = x, 1 = y, 2 = z; other indices are a programming error (debug assert, else z).
    float operator[](int index) const;

    /// Length of the vector.
    float Magnitude() const;
    /// Squared length; cheaper than Magnitude for comparisons.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// This vector scaled to length 1; the zero vector when its length is below 1e-5.
    Vector3 Normalized() const;
    /// Scales this vector to length 1 in place (zero when its length is below 1e-5).
    void Normalize() { *this = Normalized(); }
    /// Text like "(1.00, 2.00, 3.00)".
    std::string ToString() const;

    /// In-place arithmetic, component by component.
    constexpr Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    /// Dot product.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product (y1z2 - z1y2, z1x2 - x1z2, x1y2 - y1x2); in this left-handed space
    /// Cross(Right, Up) = Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Distance between two points.
    static float Distance(Vector3 a, Vector3 b);
    /// Interpolates from a to b with t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    /// Interpolates from a to b, extrapolating outside [0, 1].
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Spherical interpolation with t clamped to [0, 1]: the direction turns at constant angular speed
    /// while the length is interpolated linearly. Opposite directions turn about some perpendicular axis.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    /// Slerp without clamping t.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    /// Moves `current` toward `target` by at most `maxDistanceDelta` without passing it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    /// Turns `current` toward `target` by at most `maxDegreesDelta` degrees and changes its length by at
    /// most `maxMagnitudeDelta`; lands exactly on `target` once within both limits.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegreesDelta, float maxMagnitudeDelta);
    /// Unsigned angle between two directions in degrees [0, 180]; 0 when either is nearly zero.
    static float Angle(Vector3 from, Vector3 to);
    /// Angle from `from` to `to` in degrees, positive when the turn is positive about `axis`
    /// (the same sense as Quaternion::AngleAxis; SignedAngle(Forward, Right, Up) = 90).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Component-wise minimum.
    static constexpr Vector3 Min(Vector3 a, Vector3 b)
    {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    /// Component-wise maximum.
    static constexpr Vector3 Max(Vector3 a, Vector3 b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    /// `vector` shortened to at most `maxLength`, direction kept.
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    /// The part of `vector` along `onNormal` (need not be unit); zero when `onNormal` is nearly zero.
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    /// The part of `vector` lying in the plane with normal `planeNormal` (need not be unit).
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    /// `inDirection` mirrored off the plane with unit normal `inNormal`.
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal)
    {
        float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y, f * inNormal.z + inDirection.z};
    }
    /// Critically damped spring toward `target` (see Mathf::SmoothDamp); speed limited by `maxSpeed`
    /// as a length, no overshoot. `currentVelocity` is the caller's state between calls.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

/// Arithmetic component by component; a scalar scales every component.
constexpr Vector3 operator+(Vector3 a, Vector3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a)
{
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, Vector3 a)
{
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(Vector3 a, float s)
{
    return {a.x / s, a.y / s, a.z / s};
}
/// Approximate: true when the squared distance between a and b is below 1e-10.
constexpr bool operator==(Vector3 a, Vector3 b)
{
    return (a - b).SqrMagnitude() < 1e-10f;
}
/// Negation of ==.
constexpr bool operator!=(Vector3 a, Vector3 b)
{
    return !(a == b);
}

}  // namespace engine
