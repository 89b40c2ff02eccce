#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
class WheelCollider;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Puts each wheel model on its wheel collider's pose (suspension travel, steering and rolling), so the
/// drawn wheels turn with speed and steer. Works only while something draws: headless runs skip it.
class WheelModels : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<WheelModels>& t);

    /// The colliders, and the models that follow them pair by pair (a missing one is skipped).
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    std::vector<engine::Ref<engine::Transform>> models;

    void LateUpdate() override;
    /// Moves every model to its collider's pose now.
    void Place();
};
