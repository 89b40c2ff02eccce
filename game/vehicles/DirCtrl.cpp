#include "game/vehicles/DirCtrl.h"

#include "engine/core/GameObject.h"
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

void DirCtrl::OnUp() {}

void DirCtrl::OnDown() {}

void DirCtrl::Start() {}

void DirCtrl::Toggle() {}
