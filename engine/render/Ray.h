#pragma once
#include "engine/math/Vector3.h"

namespace engine {

/// A half line from `origin` along the unit `direction` (normalised on construction).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    /// A ray from `origin` along `direction` (normalised; a zero direction stays zero).
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.Normalized()) {}
    /// The point `distance` along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
