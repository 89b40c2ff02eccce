#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/frontend/OneDayItem.h"

/// A daily-bonus cell paying coins: per-state objects, the two amount texts and the day caption.
class CoinItem : public OneDayItem {
public:
    engine::Ref<engine::GameObject> nomalRewardShow;
    engine::Ref<engine::GameObject> ADRewardShow;
    engine::Ref<engine::GameObject> hasGotRewardShow;
    engine::Ref<engine::Text> nomalReward;
    engine::Ref<engine::Text> ADReward;
    engine::Ref<engine::Text> dayText;
    /// Sound group played with the reward events.
    std::string sound;

    void Int() override;
    void GetNomalReward(CallBack callBack) override;
    void GetADsReward(CallBack callBack) override;
    void SetGetNomalReward(bool isNomal) override {}
    void SetWatchAds() override;
    void SetToHasGet() override;
    void SetTodayChoosed() override;
    void InvokeRewardEvent(bool nomalReward, bool watchAdsReward) override;

    static void Reflect(engine::TypeBuilder<CoinItem>& t);
};
