#include "game/services/ads/RewardWatchAdButton.h"

#include "game/services/ads/SDKManager.h"
#include "game/ui/InfoWindowsCtrl.h"

void RewardWatchAdButton::Start()
{
    ShowState(SDKManager::IsRewardAdReady());
}

void RewardWatchAdButton::Update()
{
    const bool available = SDKManager::IsRewardAdReady();
    if (!stateShown || available != lastAvailable) ShowState(available);
}

void RewardWatchAdButton::ShowState(bool available)
{
    stateShown = true;
    lastAvailable = available;
    if (engine::GameObject* item = availableItem.Get()) item->SetActive(available);
    if (engine::GameObject* item = noAvailableItem.Get()) item->SetActive(!available);
}

void RewardWatchAdButton::OnClickWatchVideo()
{
    if (SDKManager::IsRewardAdReady()) {
        if (availableAction) availableAction();
        if (availableActionButton) availableActionButton(this);
        return;
    }
    if (noAvailableAction) noAvailableAction();
    if (noAvailableActionButton) noAvailableActionButton(this);
    if (showNoVailableAdDialog)
        InfoWindowsCtrl::AddInfo(GetGameObject(), "Please check your internet connection", "", true, "", false, 0, "");
}

void RewardWatchAdButton::OnRewardAdCompleted()
{
    if (finishWatchAdAction) finishWatchAdAction();
    if (finishWatchAdActionButton) finishWatchAdActionButton(this);
}

void RewardWatchAdButton::Reflect(engine::TypeBuilder<RewardWatchAdButton>& t)
{
    t.Field("showNoVailableAdDialog", &RewardWatchAdButton::showNoVailableAdDialog);
    t.Field("availableItem", &RewardWatchAdButton::availableItem);
    t.Field("noAvailableItem", &RewardWatchAdButton::noAvailableItem);
    t.Method("OnClickWatchVideo", &RewardWatchAdButton::OnClickWatchVideo);
}
