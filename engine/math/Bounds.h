#pragma once
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned box by its centre and half-size (extents). Plain value type; extents are assumed
/// non-negative.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    /// An empty box at the origin.
    constexpr Bounds() = default;
    /// A box around `center` with full edge lengths `size`.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    /// Full edge lengths (twice the extents).
    constexpr Vector3 Size() const { return extents * 2.0f; }
    /// Sets the full edge lengths, keeping the centre.
    constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }
    /// The minimum corner.
    constexpr Vector3 Min() const { return center - extents; }
    /// The maximum corner.
    constexpr Vector3 Max() const { return center + extents; }
    /// Makes the box span [min, max] (min assumed <= max per axis).
    constexpr void SetMinMax(Vector3 min, Vector3 max)
    {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    /// Grows the box to contain `point`.
    void Encapsulate(Vector3 point);
    /// Grows the box to contain `other`.
    void Encapsulate(const Bounds& other);
    /// Grows every edge length by `amount` (half on each side).
    void Expand(float amount);
    /// Grows the edge lengths by `amount` per axis (half on each side).
    void Expand(Vector3 amount);
    /// True when `point` is inside or on the surface.
    bool Contains(Vector3 point) const;
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    /// The point of the box nearest to `point` (`point` itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    /// Squared distance from `point` to the box; 0 inside.
    float SqrDistance(Vector3 point) const;
    /// True when the ray from `origin` along `direction` (need not be unit) hits the box; `distance`
    /// receives the distance along the normalized direction to the entry point (0 when the origin is
    /// inside). `distance` is left unchanged on a miss.
    bool IntersectRay(Vector3 origin, Vector3 direction, float& distance) const;
    /// Text like "Center: (0.00, 0.00, 0.00), Extents: (1.00, 1.00, 1.00)".
    std::string ToString() const;
};

/// Approximate: centres and extents equal as Vector3 ==.
constexpr bool operator==(const Bounds& a, const Bounds& b)
{
    return a.center == b.center && a.extents == b.extents;
}
/// Negation of ==.
constexpr bool operator!=(const Bounds& a, const Bounds& b)
{
    return !(a == b);
}

}  // namespace engine
