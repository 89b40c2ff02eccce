#pragma once
#include <functional>
#include <string>

/// The one place where start-up reaches the ads facade, the more-games list and the analytics
/// counters. Each call goes to a replaceable handler; by default it goes to SDKManager,
/// PromotSystem::PromotMoreGamesList and AnalyticsEvent.
class SceneFlowServices {
public:
    using Action = std::function<void()>;

    /// Replaceable handlers; an empty member keeps the default behaviour.
    struct Handlers {
        std::function<void()> initMoreGamesList;
        std::function<void(Action, Action)> showMoreGamesListAfterTimeout;
        std::function<void()> createAdsFacade;
        std::function<void(bool, const std::string&, bool)> showInterstitial;
        std::function<void(const std::string&)> logEventCount;
    };

    /// Creates the more-games list and starts its readiness time-out; it is not shown.
    static void InitMoreGamesList();
    /// Shows the list once ready within its time-out; exactly one of the callbacks runs later.
    static void ShowMoreGamesListAfterTimeout(Action success, Action fail);
    /// Brings up the ads facade (once per run).
    static void CreateAdsFacade();
    /// Runs the interstitial chain (at most one full-screen ad).
    static void ShowInterstitial(bool ignoreMoreGameList, const std::string& menuName, bool allowRewardAd);
    /// Counts and sends an analytics counter event.
    static void LogEventCount(const std::string& eventName);

    /// Replaces the handlers (tests, or the services once they stand); returns the previous ones.
    static Handlers SetHandlers(Handlers handlers);

    /// Readiness time-out of the more-games list, in real seconds.
    static constexpr double moreGamesTimeout = 10.0;

private:
    static Handlers handlers;
    static double listInitTime;
};
