#include "game/services/ads/WatchAdButtonWithTwoStates.h"

#include "game/services/ads/SDKManager.h"

void WatchAdButtonWithTwoStates::ToggleActive(engine::GameObject* target, bool flag)
{
    if (target && target->ActiveSelf() != flag) target->SetActive(flag);
}

void WatchAdButtonWithTwoStates::Awake()
{
    adStateFlag = false;
    SetAdState();
}

void WatchAdButtonWithTwoStates::SetAdState()
{
    preAdStateFalg = adStateFlag;
    ToggleActive(availableObject.Get(), adStateFlag);
    ToggleActive(noAvailableObject.Get(), !adStateFlag);
}

void WatchAdButtonWithTwoStates::CheckAdState(bool ignorePreState)
{
    adStateFlag = SDKManager::IsRewardAdReady();
    if (ignorePreState || adStateFlag != preAdStateFalg) SetAdState();
}

void WatchAdButtonWithTwoStates::Update()
{
    CheckAdState(false);
}

void WatchAdButtonWithTwoStates::OnClickWatchVideo()
{
    if (!SDKManager::IsRewardAdReady()) {
        onNoAvailable.Invoke();
        return;
    }
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(this);
}

void WatchAdButtonWithTwoStates::OnRewardAdCompleted()
{
    CheckAdState(false);
    OnReward.Invoke();
}

void WatchAdButtonWithTwoStates::Reflect(engine::TypeBuilder<WatchAdButtonWithTwoStates>& t)
{
    t.Field("availableObject", &WatchAdButtonWithTwoStates::availableObject)
        .Field("noAvailableObject", &WatchAdButtonWithTwoStates::noAvailableObject)
        .Field("onNoAvailable", &WatchAdButtonWithTwoStates::onNoAvailable)
        .Field("OnReward", &WatchAdButtonWithTwoStates::OnReward)
        .Method("OnClickWatchVideo", &WatchAdButtonWithTwoStates::OnClickWatchVideo)
        .Method("CheckVidwoAdPreloadState", &WatchAdButtonWithTwoStates::CheckVidwoAdPreloadState);
}
