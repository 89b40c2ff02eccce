/*
 * Gives fuel for a watched video or for coins and then closes itself. Start wires the video
 * button's callbacks and fills the fixed texts; Update only refreshes the countdown. Both offers
 * meet in AddOilPersent, which plays the sound, fills the tank through OilAdder and calls OnClose.
 * OnClose can also be called on its own, and it re-arms OilAdder's empty-tank notice.
 */
#include "game/frontend/OilAddCanvas.h"

#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/OilAdder.h"
#include "game/frontend/RewardResponses.h"
#include "game/frontend/SceneSwitch.h"
#include "game/services/ads/SDKManager.h"
#include "game/ui/UiText.h"

namespace {
void Write(engine::Text* text, const std::string& value)
{
    if (text) text->SetText(value);
}
}  // namespace

void OilAddCanvas::Start()
{
    if (RewardWatchAdButton* button = WatchReward.Get()) {
        // The callbacks sit in the button and may fire after the panel is gone, so they hold a Ref
        // and check it instead of capturing this.
        engine::Ref<OilAddCanvas> self(this);
        button->finishWatchAdAction = [self] {
            if (OilAddCanvas* live = self.Get()) live->SuccessWatchADs();
        };
        button->availableActionButton = [self](RewardWatchAdButton* target) {
            if (OilAddCanvas* live = self.Get()) live->OnClickWatchVideo(target);
        };
    }
    CheckBuyState();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "CheckBuyState");
    StartFreshData();
}

void OilAddCanvas::OnDestroy()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "CheckBuyState");
}

void OilAddCanvas::CheckBuyState()
{
    const bool full = OilAdder::OilIsFull();
    if (engine::GameObject* mask = watchADsMask.Get()) mask->SetActive(full);
    if (engine::GameObject* mask = coinbuybuttonMask.Get()) mask->SetActive(full);
    engine::SceneManager* scenes = engine::SceneManager::Get();
    // A level is recognised by "ingame" anywhere in the scene name, case-sensitive; OilAdder tests
    // for the same text, so scene names and both checks must change together.
    const bool inLevel = scenes && scenes->GetActiveScene().name.find("ingame") != std::string::npos;
    if (engine::GameObject* button = garageButton.Get()) button->SetActive(inLevel);
}

void OilAddCanvas::StartFreshData()
{
    Write(watchAdAwardPesentText.Get(), game::FloatText(watchAdAwardPesent) + "%");
    Write(coinAddPesentText.Get(), game::FloatText(coinAddOilPersent) + "%");
    Write(coinPriceText.Get(), std::to_string(coinPrice));
}

void OilAddCanvas::Update()
{
    FreshTime();
}

void OilAddCanvas::FreshTime()
{
    OilAdder* clock = OilAdder::GetSington();
    // The condition groups as (full or no clock): either shows 0 instead of the stored wait.
    OilAdder::SetTime(remainTime_OneLife.Get(), OilAdder::OilIsFull() || !clock ? 0.0f : clock->remainAddoilTime);
}

void OilAddCanvas::OnCoinBuyOil()
{
    // Checked before paying, because the refill ignores a full tank and the coins would be lost. A
    // balance equal to the price is enough.
    if (OilAdder::OilIsFull() || RewardResponses::Balance() < coinPrice) return;
    RewardResponses::Credit(-coinPrice);
    AddOilPersent(coinAddOilPersent);
}

void OilAddCanvas::AddOilPersent(float persent)
{
    Main::PlaySoundEffect("Buy");
    // Added as fuel units: with MaxOil 100, 50 raises a level of 30 to 80, and the result stops at
    // MaxOil.
    OilAdder::WatchADsdPlayerLife(persent);
    OnClose();
}

void OilAddCanvas::SuccessWatchADs()
{
    AddOilPersent(watchAdAwardPesent);
}

void OilAddCanvas::OnClickWatchVideo(RewardWatchAdButton* target)
{
    if (OilAdder::OilIsFull()) return;
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(target);
}

void OilAddCanvas::OnGarage()
{
    SceneSwitch::LoadThroughLoading("Garage");
}

void OilAddCanvas::OnClose()
{
    // Lets the next drain step on an empty tank offer fuel again; leaving without a purchase would
    // otherwise keep the notice off.
    if (OilAdder* clock = OilAdder::GetSington()) clock->postOnBuyOil = true;
    engine::Destroy(GetGameObject());
}

void OilAddCanvas::Reflect(engine::TypeBuilder<OilAddCanvas>& t)
{
    t.Field("WatchReward", &OilAddCanvas::WatchReward)
        .Field("watchAdAwardPesent", &OilAddCanvas::watchAdAwardPesent)
        .Field("watchAdAwardPesentText", &OilAddCanvas::watchAdAwardPesentText)
        .Field("coinPrice", &OilAddCanvas::coinPrice)
        .Field("coinPriceText", &OilAddCanvas::coinPriceText)
        .Field("coinAddOilPersent", &OilAddCanvas::coinAddOilPersent)
        .Field("coinAddPesentText", &OilAddCanvas::coinAddPesentText)
        .Field("remainTime_OneLife", &OilAddCanvas::remainTime_OneLife)
        .Field("watchADsMask", &OilAddCanvas::watchADsMask)
        .Field("coinbuybuttonMask", &OilAddCanvas::coinbuybuttonMask)
        .Field("garageButton", &OilAddCanvas::garageButton)
        .Method("CheckBuyState", &OilAddCanvas::CheckBuyState)
        .Method("OnCoinBuyOil", &OilAddCanvas::OnCoinBuyOil)
        .Method("SuccessWatchADs", &OilAddCanvas::SuccessWatchADs)
        .Method("OnGarage", &OilAddCanvas::OnGarage)
        .Method("OnClose", &OilAddCanvas::OnClose);
}
