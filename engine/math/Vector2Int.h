#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

/// A 2D vector of ints: grid cells, pixel sizes. Plain value type; arithmetic overflows like int.
struct Vector2Int {
    int x = 0;
    int y = 0;

    /// The zero vector.
    constexpr Vector2Int() = default;
    /// From components.
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    /// Named constants; the axes follow the engine space (x right, y up, z forward).
    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    /// The same vector as floats.
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    /// Each component of `v` floored (NaN gives 0, out-of-range values are clamped to int).
    static Vector2Int FloorToInt(Vector2 v);
    /// Each component of `v` rounded up (NaN gives 0, out-of-range values are clamped to int).
    static Vector2Int CeilToInt(Vector2 v);
    /// Each component of `v` rounded to nearest, halves to even (NaN gives 0, clamped to int).
    static Vector2Int RoundToInt(Vector2 v);

    /// Component by index: 0 = x, 1 = y; other indices are a programming error (debug assert, else y).
    int& operator[](int index);
    /// Component by index: 0 = x, 1 = y; other indices are a programming error (debug assert, else y).
    int operator[](int index) const;

    /// Length as float.
    float Magnitude() const;
    /// Squared length.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    /// Limits each component to the range given by `min` and `max` in place.
    void Clamp(Vector2Int min, Vector2Int max);
    /// Text like "(1, 2)".
    std::string ToString() const;

    /// In-place arithmetic, component by component.
    constexpr Vector2Int& operator+=(Vector2Int o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(Vector2Int o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2Int& operator*=(int s)
    {
        x *= s;
        y *= s;
        return *this;
    }

    /// Distance between two cells as float.
    static float Distance(Vector2Int a, Vector2Int b);
    /// Component-wise product.
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise minimum.
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b)
    {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    /// Component-wise maximum.
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
};

/// Arithmetic component by component; a scalar scales every component.
constexpr Vector2Int operator+(Vector2Int a, Vector2Int b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2Int operator-(Vector2Int a)
{
    return {-a.x, -a.y};
}
constexpr Vector2Int operator*(Vector2Int a, int s)
{
    return {a.x * s, a.y * s};
}
constexpr Vector2Int operator*(int s, Vector2Int a)
{
    return {a.x * s, a.y * s};
}
/// Component-wise product.
constexpr Vector2Int operator*(Vector2Int a, Vector2Int b)
{
    return {a.x * b.x, a.y * b.y};
}
/// Exact equality of every component.
constexpr bool operator==(Vector2Int a, Vector2Int b)
{
    return a.x == b.x && a.y == b.y;
}
/// Negation of ==.
constexpr bool operator!=(Vector2Int a, Vector2Int b)
{
    return !(a == b);
}

}  // namespace engine
