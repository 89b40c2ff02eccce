/*
 * Switches one reward offer between three button objects: watch, wait and no ad. Start restores
 * the cooldown and wires the click; Update polls ad readiness, ticks the cooldown and reapplies
 * the button choice. A click hands this component to SDKManager, and OnRewardAdCompleted records
 * the reward in the cooldown before it invokes OnReward. FreshButtonState reads nowAdState and
 * cooldown, so both must be up to date before it runs.
 */
#include "game/services/ads/WatchAdGetReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/WatchAdGetRewardButtonEffect.h"

namespace {
void AddEffect(engine::Button* button, bool animate)
{
    if (!button) return;
    button->GetGameObject()->AddComponent<WatchAdGetRewardButtonEffect>()->IsAnimate = animate;
}
}  // namespace

void WatchAdGetReward::ToggleButton(engine::Button* target, bool flag)
{
    if (target && target->GetGameObject()->ActiveSelf() != flag) target->GetGameObject()->SetActive(flag);
}

void WatchAdGetReward::Start()
{
    if (autoAddWatchAdButtonEffect) {
        AddEffect(watchAdButton.Get(), true);
        AddEffect(waitAdButton.Get(), false);
        AddEffect(noAdButton.Get(), false);
    }
    if (engine::Button* button = watchAdButton.Get())
        button->OnClick().AddListener(this, &WatchAdGetReward::OnWatchVideo);
    nowAdState = SDKManager::IsRewardAdReady();
    // Replaces the cooldown from the member initialiser, so that Load works with this component's
    // own keyWord and limits.
    cooldown = RewardCooldown(keyWord, watchTimes, waitTime);
    cooldown.Load();
    FreshButtonState();
}

void WatchAdGetReward::FreshButtonState()
{
    // Waiting takes precedence over readiness, so exactly one of the three conditions below holds:
    // an ad that is ready during the wait still leaves the wait button selected.
    const bool waiting = cooldown.Waiting();
    ToggleButton(watchAdButton.Get(), nowAdState && !waiting);
    ToggleButton(noAdButton.Get(), !nowAdState && !waiting);
    ToggleButton(waitAdButton.Get(), waiting);
}

void WatchAdGetReward::Update()
{
    nowAdState = SDKManager::IsRewardAdReady();
    if (cooldown.Waiting()) {
        const double left = cooldown.Tick();
        if (engine::Text* countdown = text.Get()) countdown->SetText(RewardCooldown::Countdown(left));
    }
    FreshButtonState();
    // Unscaled time lets this guard run out even while game time is paused.
    if (keepTime > 0.0f) keepTime -= engine::Time::UnscaledDeltaTime();
}

void WatchAdGetReward::OnWatchVideo()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(this);
}

void WatchAdGetReward::OnRewardAdCompleted()
{
    engine::Log::Info(GetGameObject()->GetName() + "OnRewardAdCompleted", this);
    // A completion within half a second of an accepted one is dropped, so it neither counts
    // towards the cooldown nor invokes OnReward again.
    if (keepTime > 0.0f) return;
    keepTime = 0.5f;
    cooldown.Record();
    nowAdState = SDKManager::IsRewardAdReady();
    FreshButtonState();
    OnReward.Invoke();
}

void WatchAdGetReward::Reflect(engine::TypeBuilder<WatchAdGetReward>& t)
{
    t.Field("keyWord", &WatchAdGetReward::keyWord)
        .Field("watchAdButton", &WatchAdGetReward::watchAdButton)
        .Field("waitAdButton", &WatchAdGetReward::waitAdButton)
        .Field("noAdButton", &WatchAdGetReward::noAdButton)
        .Field("text", &WatchAdGetReward::text)
        .Field("watchTimes", &WatchAdGetReward::watchTimes)
        .Field("waitTime", &WatchAdGetReward::waitTime)
        .Field("OnReward", &WatchAdGetReward::OnReward)
        .Field("autoAddWatchAdButtonEffect", &WatchAdGetReward::autoAddWatchAdButtonEffect)
        .Method("OnWatchVideo", &WatchAdGetReward::OnWatchVideo)
        .Method("FreshButtonState", &WatchAdGetReward::FreshButtonState);
}
