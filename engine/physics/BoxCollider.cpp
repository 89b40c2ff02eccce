/*
 * Stores a box's edge lengths and hands them on as a collider shape, calling ShapeChanged after
 * each set.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t)
{
    t.Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
}

void BoxCollider::SetSize(Vector3 size)
{
    // A size of (-2, 1, 3) is stored as (2, 1, 3).
    size_ = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z));
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

}  // namespace engine
