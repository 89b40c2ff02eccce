#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/GetRewardAnim.h"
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
    /// The cell's picture; laid out by the scene, not touched here.
    engine::Ref<engine::Image> icon;

    /// Finds the GetRewardAnim of each amount text and hides the got and video looks.
    void Int() override;
    /// Marks the cell today's, plays the normal amount's animation; `callBack` runs after its animTime
    /// (unscaled).
    void GetNomalReward(CallBack callBack) override;
    /// Plays the video amount's animation; `callBack` runs 2 s later (unscaled).
    void GetADsReward(CallBack callBack) override;
    void SetGetNomalReward(bool isNomal) override {}
    void SetWatchAds() override;
    void SetToHasGet() override;
    void SetTodayChoosed() override;
    void InvokeRewardEvent(bool nomalReward, bool watchAdsReward) override;

    static void Reflect(engine::TypeBuilder<CoinItem>& t);

private:
    void CallLater(float seconds, CallBack callBack);

    engine::Ref<GetRewardAnim> nomalAnim_, adAnim_;
};
