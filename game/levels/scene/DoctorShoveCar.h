#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A first-aider pushing the stretcher: walks, with both hands held on its handles.
class DoctorShoveCar : public engine::Behaviour, public engine::AnimatorIKReceiver {
public:
    static void Reflect(engine::TypeBuilder<DoctorShoveCar>& t);
    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> rightpos;
    engine::Ref<engine::Transform> leftpos;
};
