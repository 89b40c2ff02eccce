#pragma once
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

/// A 3D vector of ints: grid cells, voxel coordinates. Plain value type; arithmetic overflows like int.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    /// The zero vector.
    constexpr Vector3Int() = default;
    /// From components.
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}

    /// Named constants; the axes follow the engine space (x right, y up, z forward).
    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    /// The same vector as floats.
    constexpr Vector3 ToVector3() const
    {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    /// Each component of `v` floored (NaN gives 0, out-of-range values are clamped to int).
    static Vector3Int FloorToInt(Vector3 v);
    /// Each component of `v` rounded up (NaN gives 0, out-of-range values are clamped to int).
    static Vector3Int CeilToInt(Vector3 v);
    /// Each component of `v` rounded to nearest, halves to even (NaN gives 0, clamped to int).
    static Vector3Int RoundToInt(Vector3 v);

    /// Component by index 0..2 (x, y, z); other indices are a programming error (debug assert, else z).
    int& operator[](int index);
    /// Component by index 0..2 (x, y, z); other indices are a programming error (debug assert, else z).
    int operator[](int index) const;

    /// Length as float.
    float Magnitude() const;
    /// Squared length.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Limits each component to the range given by `min` and `max` in place.
    void Clamp(Vector3Int min, Vector3Int max);
    /// Text like "(1, 2, 3)".
    std::string ToString() const;

    /// In-place arithmetic, component by component.
    constexpr Vector3Int& operator+=(Vector3Int o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(Vector3Int o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3Int& operator*=(int s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    /// Distance between two cells as float.
    static float Distance(Vector3Int a, Vector3Int b);
    /// Component-wise product.
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Component-wise minimum.
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b)
    {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    /// Component-wise maximum.
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
};

/// Arithmetic component by component; a scalar scales every component.
constexpr Vector3Int operator+(Vector3Int a, Vector3Int b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3Int operator-(Vector3Int a)
{
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3Int operator*(Vector3Int a, int s)
{
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3Int operator*(int s, Vector3Int a)
{
    return {a.x * s, a.y * s, a.z * s};
}
/// Exact equality of every component.
constexpr bool operator==(Vector3Int a, Vector3Int b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
/// Negation of ==.
constexpr bool operator!=(Vector3Int a, Vector3Int b)
{
    return !(a == b);
}

}  // namespace engine
