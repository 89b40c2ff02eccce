#include "game/frontend/CoinItem.h"

#include "game/core/Main.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on)
{
    if (engine::GameObject* object = go.Get()) object->SetActive(on);
}
}  // namespace

void CoinItem::Int()
{
    Show(hasGotRewardShow, false);
    Show(ADRewardShow, false);
}

void CoinItem::GetNomalReward(CallBack callBack)
{
    SetTodayChoosed();
    OneDayItem::GetNomalReward(std::move(callBack));
}

void CoinItem::GetADsReward(CallBack callBack)
{
    OneDayItem::GetADsReward(std::move(callBack));
}

void CoinItem::SetWatchAds()
{
    Show(ADRewardShow, true);
    Show(nomalRewardShow, false);
}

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
        .Field("sound", &CoinItem::sound);
}
