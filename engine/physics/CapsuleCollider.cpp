/*
 * Stores a capsule's radius, height and axis within their ranges and hands them on as a collider
 * shape, calling ShapeChanged after each set.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace engine {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t)
{
    t.Property("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::GetDirection, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetRadius(float radius)
{
    // NaN fails the comparison, so it becomes 0 just as a negative radius does.
    radius_ = radius > 0.0f ? radius : 0.0f;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    // Not raised to twice the radius here, so radius and height can be set in either order.
    height_ = height > 0.0f ? height : 0.0f;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction)
{
    // For example, 5 becomes 2 and -1 becomes 0.
    direction_ = std::clamp(direction, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
