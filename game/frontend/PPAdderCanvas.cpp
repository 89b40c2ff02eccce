/*
 * Drives the lives panel on top of the shared PPAdder clock. Start hooks the video button and the
 * "CheckBuyState" notification, and Update redraws the countdown. A click passes through
 * OnClickWatchVideo to the ad facade, and the button's finish action leads to SuccessWatchADs,
 * which pays and closes.
 */
#include "game/frontend/PPAdderCanvas.h"

#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/OilAdder.h"
#include "game/frontend/PPAdder.h"
#include "game/services/ads/SDKManager.h"

void PPAdderCanvas::Start()
{
    if (RewardWatchAdButton* button = WatchReward.Get()) {
        // The button's actions hold a Ref, not a raw pointer, so one that fires after the panel is
        // gone does nothing.
        engine::Ref<PPAdderCanvas> self(this);
        button->finishWatchAdAction = [self] {
            if (PPAdderCanvas* live = self.Get()) live->SuccessWatchADs();
        };
        button->availableActionButton = [self](RewardWatchAdButton* target) {
            if (PPAdderCanvas* live = self.Get()) live->OnClickWatchVideo(target);
        };
    }
    // Sets the mask at once, without waiting for a first notification.
    CheckBuyState();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "CheckBuyState");
}

void PPAdderCanvas::OnDestroy()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "CheckBuyState");
}

void PPAdderCanvas::CheckBuyState()
{
    PPAdder* clock = PPAdder::GetSington();
    // Also covered at the maximum: a video there would pay nothing.
    const bool full = PPAdder::LivesFull() || (clock && clock->playerLife >= 10);
    if (engine::GameObject* mask = watchADsMask.Get()) mask->SetActive(full);
}

void PPAdderCanvas::Update()
{
    FreshTime();
}

void PPAdderCanvas::FreshTime()
{
    PPAdder* clock = PPAdder::GetSington();
    // The condition groups as (not full and clock) ? wait : 0, so a full count or a missing clock
    // shows zero.
    OilAdder::SetTime(remainTime_OneLife.Get(), !PPAdder::LivesFull() && clock ? clock->nowLifeWaitTime : 0.0f);
}

void PPAdderCanvas::SuccessWatchADs()
{
    Main::PlaySoundEffect("Buy");
    if (PPAdder* clock = PPAdder::GetSington()) clock->AddPlayerLife(1);
    OnClose();
}

void PPAdderCanvas::OnClickWatchVideo(RewardWatchAdButton* target)
{
    // Checked again at the click: the mask changes only when CheckBuyState runs, and the clock may
    // have filled the lives since.
    if (PPAdder::LivesFull()) return;
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(target);
}

void PPAdderCanvas::OnClose()
{
    engine::Destroy(GetGameObject());
}

void PPAdderCanvas::Reflect(engine::TypeBuilder<PPAdderCanvas>& t)
{
    t.Field("WatchReward", &PPAdderCanvas::WatchReward)
        .Field("watchADsMask", &PPAdderCanvas::watchADsMask)
        .Field("remainTime_OneLife", &PPAdderCanvas::remainTime_OneLife)
        .Method("CheckBuyState", &PPAdderCanvas::CheckBuyState)
        .Method("SuccessWatchADs", &PPAdderCanvas::SuccessWatchADs)
        .Method("OnClose", &PPAdderCanvas::OnClose);
}
