#pragma once
#include <string>

namespace engine {

/// A 2D vector or point (x right, y up). Plain value type.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// The zero vector.
    constexpr Vector2() = default;
    /// From components.
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    /// Named constants; the axes follow the engine space (x right, y up, z forward).
    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    /// Component by index: 0 = x, 1 = y; other indices are a programming error (debug assert, else y).
    float& operator[](int index);
    /// Component by index: 0 = x, 1 = y; other indices are a programming error (debug assert, else y).
    float operator[](int index) const;

    /// Length of the vector.
    float Magnitude() const;
    /// Squared length; cheaper than Magnitude for comparisons.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// This vector scaled to length 1; the zero vector when its length is below 1e-5.
    Vector2 Normalized() const;
    /// Scales this vector to length 1 in place (zero when its length is below 1e-5).
    void Normalize() { *this = Normalized(); }
    /// Text like "(1.00, 2.00)".
    std::string ToString() const;

    /// In-place arithmetic, component by component.
    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    /// Dot product.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(Vector2 a, Vector2 b);
    /// Interpolates from a to b with t clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    /// Interpolates from a to b, extrapolating outside [0, 1].
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Moves `current` toward `target` by at most `maxDistanceDelta` without passing it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    /// Unsigned angle between two directions in degrees [0, 180]; 0 when either is nearly zero.
    static float Angle(Vector2 from, Vector2 to);
    /// Angle from `from` to `to` in degrees, positive counter-clockwise (x toward y), in [-180, 180].
    static float SignedAngle(Vector2 from, Vector2 to);
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise minimum.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    /// Component-wise maximum.
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    /// `vector` shortened to at most `maxLength`, direction kept.
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    /// `direction` turned 90 degrees counter-clockwise: (-y, x).
    static constexpr Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }
    /// `inDirection` mirrored off the line with unit normal `inNormal`.
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal)
    {
        float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
    }
    /// Critically damped spring toward `target` (see Mathf::SmoothDamp); speed limited by `maxSpeed`
    /// as a length, no overshoot. `currentVelocity` is the caller's state between calls.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

/// Arithmetic component by component; a scalar scales every component.
constexpr Vector2 operator+(Vector2 a, Vector2 b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a)
{
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float s)
{
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a)
{
    return {a.x * s, a.y * s};
}
/// Component-wise product (same as Vector2::Scale).
constexpr Vector2 operator*(Vector2 a, Vector2 b)
{
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(Vector2 a, float s)
{
    return {a.x / s, a.y / s};
}
/// Component-wise quotient.
constexpr Vector2 operator/(Vector2 a, Vector2 b)
{
    return {a.x / b.x, a.y / b.y};
}
/// Approximate: true when the squared distance between a and b is below 1e-10.
constexpr bool operator==(Vector2 a, Vector2 b)
{
    return (a - b).SqrMagnitude() < 1e-10f;
}
/// Negation of ==.
constexpr bool operator!=(Vector2 a, Vector2 b)
{
    return !(a == b);
}

}  // namespace engine
