#pragma once
#include "engine/core/TypeBuilder.h"
#include "game/ui/widget/Widget.h"

/// The settings panel widget; hiding it hides the "SettingButton" tween.
class SettingPanelW : public Druvex::Widget::Widget {
public:
    void OnHidePanel();
    void Awake() override;
    static void Reflect(engine::TypeBuilder<SettingPanelW>& t);
};
