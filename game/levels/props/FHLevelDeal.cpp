/*
 * Counts a fire level down to its end. Start works out the number of sub-tasks and hides the
 * landing pad; each fire that goes out then calls FinishOneMission, and the call that reaches zero
 * either shows the win or reveals the pad.
 */
#include "game/levels/props/FHLevelDeal.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/HelicopterParkArea.h"
#include "game/levels/props/FirePoint.h"

void FHLevelDeal::Reflect(engine::TypeBuilder<FHLevelDeal>& t)
{
    t.Field("totalMission", &FHLevelDeal::totalMission)
        .Field("isLand", &FHLevelDeal::isLand)
        .Field("park", &FHLevelDeal::park)
        .Method("FinishOneMission", &FHLevelDeal::FinishOneMission)
        .Method("ShowTip4", &FHLevelDeal::ShowTip4);
}

void FHLevelDeal::Start()
{
    // Adds to the value already in the field: 2 set beforehand and 3 fires found need 5 calls to
    // finish.
    totalMission += int(GetGameObject()->GetComponentsInChildren<FirePoint>(false).size());
    auto pads = GetGameObject()->GetComponentsInChildren<HelicopterParkArea>(false);
    // `park` keeps whatever it was set to, and that decides how the level ends.
    if (pads.empty()) return;
    HelicopterParkArea* pad = pads.front();
    park = pad->GetGameObject();
    pad->target = nullptr;
    if (engine::GameObject* marker = pad->parview.Get()) marker->SetActive(true);
    pad->GetGameObject()->SetActive(false);
}

void FHLevelDeal::FinishOneMission()
{
    --totalMission;
    if (totalMission != 0) return;
    engine::AudioManager::PlaySound("missioncomcomplete");
    engine::GameObject* pad = park.Get();
    if (!pad) {
        if (CarParkGameRule* rules = CarParkGameRule::single()) rules->ShowWin();
        return;
    }
    pad->SetActive(true);
    // Run by name a second later, so the string must stay equal to the one in Reflect.
    if (Main::Sington()->GetUserData()->nowlevel() == 2) Invoke("ShowTip4", 1.0f);
}

void FHLevelDeal::ShowTip4()
{
    if (!engine::Resources::Instantiate("Tips/Tip4")) engine::Log::Error("FHLevelDeal: no tip template Tips/Tip4");
}
