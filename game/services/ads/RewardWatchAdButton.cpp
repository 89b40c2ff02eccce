/*
 * Polls for a ready reward video, shows the result and passes clicks and earned rewards to
 * callbacks set by the owner. Update redraws only on a change, with preAdStateFalg remembering
 * what was last drawn. Clicks do not start a video here; that is left to the owner's available
 * actions.
 */
#include "game/services/ads/RewardWatchAdButton.h"

#include "game/services/ads/NoVideoTip.h"
#include "game/services/ads/SDKManager.h"

void RewardWatchAdButton::Awake()
{
    // The unavailable look shows first, before any readiness check.
    adStateFlag = false;
    SetAdState();
}

void RewardWatchAdButton::Update()
{
    adStateFlag = SDKManager::IsRewardAdReady();
    if (adStateFlag != preAdStateFalg) SetAdState();
}

void RewardWatchAdButton::SetAdState()
{
    preAdStateFalg = adStateFlag;
    // The texts and the image are each optional; an unset one is skipped.
    if (engine::Text* text = adStateNoAvailableText.Get()) text->GetGameObject()->SetActive(!adStateFlag);
    if (engine::Text* text = adStateAvailableText.Get()) text->GetGameObject()->SetActive(adStateFlag);
    if (engine::Image* image = adStateImage.Get()) {
        image->SetSprite(adStateFlag ? availableSprite : noAvailableSprite);
        // Has to follow SetSprite, because the native size comes from the sprite now assigned.
        if (SetsNativeSize()) image->SetNativeSize();
    }
}

void RewardWatchAdButton::OnClickWatchVideo()
{
    // Asks again at the click instead of using adStateFlag, which is only as fresh as the last
    // Update.
    if (!SDKManager::IsRewardAdReady()) {
        OnClickNoAvailableVideo();
        return;
    }
    if (availableAction) availableAction();
    if (availableActionButton) availableActionButton(this);
}

// Also reflected as a method of its own, so it can run without the readiness check in
// OnClickWatchVideo.
void RewardWatchAdButton::OnClickNoAvailableVideo()
{
    if (noAvailableAction) noAvailableAction();
    if (noAvailableActionButton) noAvailableActionButton(this);
    if (showNoVailableAdDialog) NoVideoTip::Show(GetGameObject());
}

void RewardWatchAdButton::OnRewardAdCompleted()
{
    if (finishWatchAdAction) finishWatchAdAction();
    if (finishWatchAdActionButton) finishWatchAdActionButton(this);
}

void RewardWatchAdButton::Reflect(engine::TypeBuilder<RewardWatchAdButton>& t)
{
    // The six callbacks are not listed, so the owner has to assign them in code.
    t.Field("adStateAvailableText", &RewardWatchAdButton::adStateAvailableText)
        .Field("adStateNoAvailableText", &RewardWatchAdButton::adStateNoAvailableText)
        .Field("adStateImage", &RewardWatchAdButton::adStateImage)
        .Field("availableSprite", &RewardWatchAdButton::availableSprite)
        .Field("noAvailableSprite", &RewardWatchAdButton::noAvailableSprite)
        .Field("showNoVailableAdDialog", &RewardWatchAdButton::showNoVailableAdDialog)
        .Method("OnClickWatchVideo", &RewardWatchAdButton::OnClickWatchVideo)
        .Method("OnClickNoAvailableVideo", &RewardWatchAdButton::OnClickNoAvailableVideo);
}
