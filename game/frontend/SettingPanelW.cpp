#include "game/frontend/SettingPanelW.h"

#include "game/ui/UITween.h"

void SettingPanelW::Awake()
{
    Widget::Awake();
    OnHide.AddListener(this, &SettingPanelW::OnHidePanel);
}

void SettingPanelW::OnHidePanel()
{
    UITween::HideTween("SettingButton");
}

void SettingPanelW::Reflect(engine::TypeBuilder<SettingPanelW>& t)
{
    t.Method("OnHide", &SettingPanelW::OnHidePanel);
}
