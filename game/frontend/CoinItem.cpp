/*
 * Shows one coin reward of the daily row and plays its claim animations. Int has to run before a
 * claim, since it finds the two animations; without it nothing plays and the normal claim waits
 * the default time. The state setters only switch objects and the caption, while paying is left to
 * the base class's reward event.
 */
#include "game/frontend/CoinItem.h"

#include "engine/tween/Tweens.h"
#include "game/core/Main.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on)
{
    if (engine::GameObject* object = go.Get()) object->SetActive(on);
}

GetRewardAnim* AnimOf(const engine::Ref<engine::Text>& text)
{
    engine::Text* label = text.Get();
    return label ? label->GetGameObject()->GetComponent<GetRewardAnim>() : nullptr;
}

constexpr float kShowTime = 2.0f;

}  // namespace

void CoinItem::Int()
{
    nomalAnim_ = AnimOf(nomalReward);
    adAnim_ = AnimOf(ADReward);
    Show(hasGotRewardShow, false);
    Show(ADRewardShow, false);
}

// An empty callback starts no timer. The callback is dropped if the cell is gone when the time is
// up, and unscaled time lets the wait run on while the game is paused.
void CoinItem::CallLater(float seconds, CallBack callBack)
{
    if (!callBack) return;
    engine::Ref<CoinItem> self(this);
    engine::Tweens::DelayedCall(
        seconds,
        [self, callBack = std::move(callBack)] {
            if (self) callBack();
        },
        true)
        .SetTarget(this);
}

void CoinItem::GetNomalReward(CallBack callBack)
{
    SetTodayChoosed();
    GetRewardAnim* anim = nomalAnim_.Get();
    if (anim) anim->PlayAnim();
    // Without an animation the callback still comes, after kShowTime.
    CallLater(anim ? anim->animTime : kShowTime, std::move(callBack));
}

void CoinItem::GetADsReward(CallBack callBack)
{
    if (GetRewardAnim* anim = adAnim_.Get()) anim->PlayAnim();
    CallLater(kShowTime, std::move(callBack));
}

void CoinItem::SetWatchAds()
{
    Show(ADRewardShow, true);
    Show(nomalRewardShow, false);
}

// The normal look stays on under the got mark; only the video look is hidden.
void CoinItem::SetToHasGet()
{
    Show(hasGotRewardShow, true);
    Show(nomalRewardShow, true);
    Show(ADRewardShow, false);
}

void CoinItem::SetTodayChoosed()
{
    if (engine::Text* text = dayText.Get()) text->SetText("Today");
}

void CoinItem::InvokeRewardEvent(bool nomalReward, bool watchAdsReward)
{
    // The base event goes first; an empty sound name plays nothing.
    OneDayItem::InvokeRewardEvent(nomalReward, watchAdsReward);
    if (!sound.empty()) Main::PlaySoundEffect(sound);
}

void CoinItem::Reflect(engine::TypeBuilder<CoinItem>& t)
{
    t.Field("nomalRewardShow", &CoinItem::nomalRewardShow)
        .Field("ADRewardShow", &CoinItem::ADRewardShow)
        .Field("hasGotRewardShow", &CoinItem::hasGotRewardShow)
        .Field("nomalReward", &CoinItem::nomalReward)
        .Field("ADReward", &CoinItem::ADReward)
        .Field("dayText", &CoinItem::dayText)
        .Field("sound", &CoinItem::sound)
        .Field("icon", &CoinItem::icon);
}
