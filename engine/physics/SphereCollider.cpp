/*
 * Stores a sphere's radius, reports changes through ShapeChanged and describes the sphere as a
 * ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t)
{
    t.Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
}

void SphereCollider::SetRadius(float radius)
{
    // The comparison is false for NaN, so NaN is stored as 0, as negatives are.
    radius_ = radius > 0.0f ? radius : 0.0f;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

}  // namespace engine
