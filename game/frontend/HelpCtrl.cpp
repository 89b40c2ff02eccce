/*
 * Plays the "Help" tween when the screen is enabled and turns its two buttons into scene changes,
 * to "Cover" or "Garage".
 */
#include "game/frontend/HelpCtrl.h"

#include "game/frontend/SceneSwitch.h"
#include "game/ui/UITween.h"

void HelpCtrl::OnEnable()
{
    UITween::ShowTween("Help");
}

void HelpCtrl::OnBack()
{
    SceneSwitch::StartChange("Cover", 2.0f);
}

void HelpCtrl::OnPlay()
{
    SceneSwitch::StartChange("Garage", 2.0f);
}

void HelpCtrl::Reflect(engine::TypeBuilder<HelpCtrl>& t)
{
    t.Method("OnBack", &HelpCtrl::OnBack).Method("OnPlay", &HelpCtrl::OnPlay);
}
