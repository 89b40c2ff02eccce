#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Event.h"

/// One cell of the daily-bonus row: the reward events bound in the scene and the looks of its states.
class OneDayItem : public engine::Behaviour {
public:
    using CallBack = std::function<void()>;

    /// Fired by the normal claim.
    engine::Event<> todayReward;
    /// Fired by the video claim.
    engine::Event<> watchADsReward;

    virtual void Int() {}
    /// Shows the normal claim; `callBack` (may be empty) runs when the show is over.
    virtual void GetNomalReward(CallBack callBack);
    /// Shows the video claim; `callBack` (may be empty) runs when the show is over.
    virtual void GetADsReward(CallBack callBack);
    virtual void SetGetNomalReward(bool isNomal) {}
    virtual void SetWatchAds() {}
    virtual void SetToHasGet() {}
    virtual void SetTodayChoosed() {}
    /// Fires todayReward when `nomalReward`, then watchADsReward when `watchAdsReward`.
    virtual void InvokeRewardEvent(bool nomalReward, bool watchAdsReward);

    static void Reflect(engine::TypeBuilder<OneDayItem>& t);
};
