#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/frontend/OneDayItem.h"
#include "game/services/ads/RewardWatchAdButton.h"
#include "game/services/ads/SDKComponent.h"

/// The daily bonus: one normal and one video claim per calendar day on the current cell of a row;
/// consecutive days walk the row, a gap starts it again. A claim is paid and recorded when it
/// starts; the cell's show only follows.
class DailyBonusControl : public SDKComponent {
public:
    enum class loopType : int32_t { continueLastDay = 0, restart = 1 };
    using GetReward = std::function<void()>;

    std::string NowDay = "NowDay";
    std::string DayNumber = "DayNumber";
    std::string HasGotReward = "HasGotReward";
    std::string HasGotADsReward = "HasGotADsReward";
    loopType dayLoop = loopType::restart;
    std::vector<engine::Ref<OneDayItem>> dayList;
    engine::Ref<RewardWatchAdButton> watchAdToGetMoreReward;
    engine::Ref<engine::Button> getRewardButton;

    /// Raised after every recorded claim.
    static std::vector<GetReward> OnGetReward;

    /// The new-day step: once per calendar day, clears the day's flags and picks the current cell.
    void CheckIsNewDay();
    /// Brings cells and buttons into line with the stored state.
    void FreshDayState();
    /// The normal claim button; ignored once today's normal reward is claimed.
    void OnClickGetRewards();
    /// Pays and records a claim on the current cell, then lets the cell show it.
    void GetRewards(bool nomalReward, bool watchAdsReward);
    /// Claims the normal reward after `delayTime` s of game time when still open.
    void OnClickGetRewards_Delay(float delayTime);
    void DelayOnClickGetRewards();
    /// Asks the ads facade for a video with `target` as the receiver.
    void OnClickWatchVideo(RewardWatchAdButton* target);
    /// The video claim; ignored once today's video reward is claimed.
    void FinishWatchAd();
    bool HasGot_NomalReward() const;
    bool HasGot_ADsReward() const;
    static bool HasGotNomalReward();
    static bool HasGotAdsReward();
    /// True at the first call of each calendar day.
    static bool TodayIsFirstEnterGame();
    /// Fills dayList with the cells below this object, in hierarchy order.
    void SearchDays();

    void Start() override;

    static void Reflect(engine::TypeBuilder<DailyBonusControl>& t);

private:
    OneDayItem* Cell(int index) const;
    void SetButtonsShown(bool watchShown, bool claimShown);
};
