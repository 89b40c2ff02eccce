#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
class Spline;
class Transform;
}  // namespace engine

/// Test harness: keeps an object on a road spline at a relative position, a distance from the curve
/// and an angle around it, facing along the curve.
class bigTest : public engine::Behaviour {
public:
    engine::Ref<engine::Spline> road;
    engine::Ref<engine::Transform> ff;
    engine::Vector3 point;
    float value = 0.0f;
    float p = 0.0f;
    float a = 0.0f;

    static void Reflect(engine::TypeBuilder<bigTest>& t);
    void Update() override;
    /// The offset from the curve at tf: `distance` away, turned `angle` degrees about the tangent from
    /// the side that is up.
    static engine::Vector3 Extrusion(const engine::Vector3& tangent, float distance, float angle);
};
