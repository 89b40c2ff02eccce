#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The helicopter's rescue ladder: lowered and raised by the tasks directly, and by the notifications
/// "PlayDown" and "PlayUp" of the bus-stop boarding (the bus drops observers that are gone).
class LadderContro : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<LadderContro>& t);

    void Start() override;
    void PlayDown();
    void PlayUp();

    engine::Ref<engine::Animator> ladderAnimator;
};
