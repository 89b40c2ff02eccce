#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule collider: a cylinder with half-sphere caps along one local axis (`direction`).
class CapsuleCollider : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

    /// Radius of the caps and the cylinder (default 0.5, at least 0).
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    /// Full height including both caps (default 2); never less than twice the radius in effect.
    float GetHeight() const { return height_; }
    void SetHeight(float height);
    /// The long axis: 0 = x, 1 = y (default), 2 = z; other values are clamped.
    int GetDirection() const { return direction_; }
    void SetDirection(int direction);

    ColliderShape Shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
