#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Makes one limb of an animated person reach for a target, the goal's weight rising to 1 over half
/// a second.
class SetIKPosition : public engine::Behaviour, public engine::AnimatorIKReceiver {
public:
    static void Reflect(engine::TypeBuilder<SetIKPosition>& t);
    void OnEnable() override;
    void OnAnimatorIK(int layerIndex) override;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Animator> animator;
    engine::AvatarIKGoal type = engine::AvatarIKGoal::RightHand;
    engine::Vector3 offset;
    float weight = 0;
    engine::Vector3 pos;
};
