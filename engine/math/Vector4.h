#pragma once
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

/// A 4D vector: homogeneous points, matrix rows and columns, packed shader-style parameters.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    /// The zero vector.
    constexpr Vector4() = default;
    /// From components.
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    /// (v.x, v.y, v.z, w); w defaults to 0 (a direction); pass 1 for a point.
    explicit constexpr Vector4(Vector3 v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}

    /// Named constants; the axes follow the engine space (x right, y up, z forward).
    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    /// (x, y, z): the w component dropped (no perspective divide).
    constexpr Vector3 ToVector3() const { return {x, y, z}; }

    /// Component by index 0..3 (x, y, z, w); other indices are a programming error (debug assert, else w).
    float& operator[](int index);
    /// Component by index 0..3 (x, y, z, w); other indices are a programming error (debug assert, else w).
    float operator[](int index) const;

    /// Length of the vector.
    float Magnitude() const;
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// This vector scaled to length 1; the zero vector when its length is below 1e-5.
    Vector4 Normalized() const;
    /// Scales this vector to length 1 in place (zero when its length is below 1e-5).
    void Normalize() { *this = Normalized(); }
    /// Text like "(1.00, 2.00, 3.00, 4.00)".
    std::string ToString() const;

    /// In-place arithmetic, component by component.
    constexpr Vector4& operator+=(Vector4 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    /// Dot product.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Distance between two points.
    static float Distance(Vector4 a, Vector4 b);
    /// Interpolates from a to b with t clamped to [0, 1].
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    /// Interpolates from a to b, extrapolating outside [0, 1].
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    /// Moves `current` toward `target` by at most `maxDistanceDelta` without passing it.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    /// Unsigned angle between two vectors in degrees [0, 180]; 0 when either is nearly zero.
    static float Angle(Vector4 from, Vector4 to);
    /// Component-wise product.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    /// Component-wise minimum.
    static constexpr Vector4 Min(Vector4 a, Vector4 b)
    {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    /// Component-wise maximum.
    static constexpr Vector4 Max(Vector4 a, Vector4 b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
    /// `vector` shortened to at most `maxLength`, direction kept.
    static Vector4 ClampMagnitude(Vector4 vector, float maxLength);
};

/// Arithmetic component by component; a scalar scales every component.
constexpr Vector4 operator+(Vector4 a, Vector4 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a)
{
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float s)
{
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator*(float s, Vector4 a)
{
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator/(Vector4 a, float s)
{
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
/// Approximate: true when the squared distance between a and b is below 1e-10.
constexpr bool operator==(Vector4 a, Vector4 b)
{
    return (a - b).SqrMagnitude() < 1e-10f;
}
/// Negation of ==.
constexpr bool operator!=(Vector4 a, Vector4 b)
{
    return !(a == b);
}

}  // namespace engine
