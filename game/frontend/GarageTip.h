#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/ThreeStateButton.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// A pointer to a garage tab: a click on the tab marks it chosen and removes the pointer.
class GarageTip : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<GarageTip>& t);

    void OnClick();

    void Start() override;
    void OnDestroy() override;

    engine::Ref<ThreeStateButton> targetButton;

private:
    int listener_ = 0;
};
