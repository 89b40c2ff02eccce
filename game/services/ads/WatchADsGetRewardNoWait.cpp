#include "game/services/ads/WatchADsGetRewardNoWait.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/WatchAdGetReward.h"
#include "game/services/ads/WatchAdGetRewardButtonEffect.h"

void WatchADsGetRewardNoWait::Start()
{
    if (engine::Button* button = noAdButton.Get())
        button->GetGameObject()->AddComponent<WatchAdGetRewardButtonEffect>()->IsAnimate = false;
    if (engine::Button* button = watchAdButton.Get())
        button->OnClick().AddListener(this, &WatchADsGetRewardNoWait::OnWatchVideo);
    ShowByReadiness();
}

void WatchADsGetRewardNoWait::ShowByReadiness()
{
    const bool ready = SDKManager::IsRewardAdReady();
    WatchAdGetReward::ToggleButton(watchAdButton.Get(), ready);
    WatchAdGetReward::ToggleButton(noAdButton.Get(), !ready);
    if (ready) nowAdState = true;
}

void WatchADsGetRewardNoWait::Update()
{
    ShowByReadiness();
    if (keepTime > 0.0f) keepTime -= engine::Time::UnscaledDeltaTime();
}

void WatchADsGetRewardNoWait::OnWatchVideo()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(this);
}

void WatchADsGetRewardNoWait::OnRewardAdCompleted()
{
    if (keepTime > 0.0f) return;
    keepTime = 0.5f;
    nowAdState = false;
    WatchAdGetReward::ToggleButton(watchAdButton.Get(), false);
    WatchAdGetReward::ToggleButton(noAdButton.Get(), true);
    OnReward.Invoke();
}

void WatchADsGetRewardNoWait::Reflect(engine::TypeBuilder<WatchADsGetRewardNoWait>& t)
{
    t.Field("watchAdButton", &WatchADsGetRewardNoWait::watchAdButton)
        .Field("noAdButton", &WatchADsGetRewardNoWait::noAdButton)
        .Field("OnReward", &WatchADsGetRewardNoWait::OnReward)
        .Method("OnWatchVideo", &WatchADsGetRewardNoWait::OnWatchVideo);
}
