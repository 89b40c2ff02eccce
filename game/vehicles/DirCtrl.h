/*
 * Declares a component whose single flag sets both the direction of a pedal and the look of a
 * button.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class DPadAxis;
template <class T>
class TypeBuilder;
}  // namespace engine

class TwoStateButton;

/// The drive/reverse toggle over the gear pedal.
class DirCtrl : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<DirCtrl>& t);
    void OnUp();
    void OnDown();
    void Start() override;

    engine::Ref<engine::DPadAxis> button;
    engine::Ref<TwoStateButton> dButton;
    // True after Start, even though it begins as false here.
    bool isD = false;

private:
    void Toggle();
};
