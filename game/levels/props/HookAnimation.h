#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The helicopter's cargo hook: the point a load hangs from, and the load hanging on it.
class HookAnimation : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<HookAnimation>& t);

    void HookPlayDown();
    void HookPlayUp();

    engine::Ref<engine::Animator> hookAnimator;
    engine::Ref<engine::Transform> connectPoint;
    engine::Ref<engine::GameObject> HookedObj;
};
