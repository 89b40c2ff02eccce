#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

/// An axis-aligned 2D rectangle by its corner (x, y) = minimum and its size; y grows upward unless the
/// caller's space says otherwise. Setting one edge keeps the opposite edge in place.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// The empty rectangle at the origin.
    constexpr Rect() = default;
    /// From components.
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    /// From components.
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    /// The rectangle spanning [xmin, xmax] x [ymin, ymax].
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    /// The all-zero rectangle.
    static constexpr Rect Zero() { return {}; }

    /// Left edge (x).
    constexpr float XMin() const { return x; }
    /// Right edge (x + width).
    constexpr float XMax() const { return x + width; }
    /// Bottom edge (y).
    constexpr float YMin() const { return y; }
    /// Top edge (y + height).
    constexpr float YMax() const { return y + height; }
    /// Moves the left edge, keeping the right edge.
    constexpr void SetXMin(float value)
    {
        float oldMax = XMax();
        x = value;
        width = oldMax - x;
    }
    /// Moves the right edge, keeping the left edge.
    constexpr void SetXMax(float value) { width = value - x; }
    /// Moves the bottom edge, keeping the top edge.
    constexpr void SetYMin(float value)
    {
        float oldMax = YMax();
        y = value;
        height = oldMax - y;
    }
    /// Moves the top edge, keeping the bottom edge.
    constexpr void SetYMax(float value) { height = value - y; }

    /// The corner (x, y).
    constexpr Vector2 Position() const { return {x, y}; }
    /// Moves the rectangle so that its corner is at `value`; size kept.
    constexpr void SetPosition(Vector2 value)
    {
        x = value.x;
        y = value.y;
    }
    /// (width, height).
    constexpr Vector2 Size() const { return {width, height}; }
    /// Resizes around the fixed corner (x, y).
    constexpr void SetSize(Vector2 value)
    {
        width = value.x;
        height = value.y;
    }
    /// The centre point.
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Moves the rectangle so that its centre is at `value`; size kept.
    constexpr void SetCenter(Vector2 value)
    {
        x = value.x - width * 0.5f;
        y = value.y - height * 0.5f;
    }
    /// The minimum corner (XMin, YMin).
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    /// Moves the minimum corner, keeping the maximum corner.
    constexpr void SetMin(Vector2 value)
    {
        SetXMin(value.x);
        SetYMin(value.y);
    }
    /// The maximum corner (XMax, YMax).
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    /// Moves the maximum corner, keeping the minimum corner.
    constexpr void SetMax(Vector2 value)
    {
        SetXMax(value.x);
        SetYMax(value.y);
    }

    /// True when `point` lies inside; the minimum edges are inside, the maximum edges outside, so
    /// touching rectangles never both claim a point. With `allowInverse`, negative sizes are accepted.
    bool Contains(Vector2 point, bool allowInverse = false) const;
    /// True when the two rectangles share some area (touching edges do not count). With
    /// `allowInverse`, negative sizes are accepted.
    bool Overlaps(Rect other, bool allowInverse = false) const;
    /// Text like "(x:1.00, y:2.00, width:3.00, height:4.00)".
    std::string ToString() const;
};

/// Exact equality of all four fields.
constexpr bool operator==(Rect a, Rect b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
/// Negation of ==.
constexpr bool operator!=(Rect a, Rect b)
{
    return !(a == b);
}

}  // namespace engine
