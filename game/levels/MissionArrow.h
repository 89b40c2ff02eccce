#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The 3D arrow that rides on the vehicle and points at the running mission node.
class MissionArrow : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<MissionArrow>& t);

    void LateUpdate() override;
    /// Sets the arrow material's "_Color".
    void ChangeColor(engine::Color colour);

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> lookTarget;
    engine::Vector3 angleOffset;
    float value1 = 15;
    float value2 = 20;
    bool show = true;
    std::shared_ptr<engine::Material> arrowMat;

private:
    // The heading of the last rotation the arrow was turned to by its look: the same rotation
    // gives the same heading.
    bool headingKnown_ = false;
    engine::Quaternion headingFor_;
    float heading_ = 0;
};
