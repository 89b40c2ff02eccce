/*
 * Flips one flag on either button event and passes it on as the pedal's sign, 1 or -1, and the
 * button's look.
 */
#include "game/vehicles/DirCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/DPadAxis.h"
#include "game/ui/TwoStateButton.h"

void DirCtrl::Reflect(engine::TypeBuilder<DirCtrl>& t)
{
    t.Field("button", &DirCtrl::button)
        .Field("dButton", &DirCtrl::dButton)
        .Field("isD", &DirCtrl::isD)
        .Method("OnUp", &DirCtrl::OnUp)
        .Method("OnDown", &DirCtrl::OnDown);
}

void DirCtrl::OnUp()
{
    Toggle();
}

void DirCtrl::OnDown()
{
    Toggle();
}

void DirCtrl::Start()
{
    // Toggle inverts the flag, so clearing it first makes each start end with true and multiplier
    // 1, whatever value was loaded.
    isD = false;
    Toggle();
}

void DirCtrl::Toggle()
{
    engine::Log::Info("OnDown");
    isD = !isD;
    if (engine::DPadAxis* pedal = button.Get()) pedal->SetMultiplier(isD ? 1.0f : -1.0f);
    if (TwoStateButton* b = dButton.Get()) isD ? b->ChangeToSelect() : b->ChangeToNormal();
}
