#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere collider of `radius` around the centre; scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& t);

    /// Radius in local units (default 0.5, at least 0).
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
