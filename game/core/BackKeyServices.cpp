/*
 * Routes back-key questions and requests either to a replaceable hook or to the real module. The
 * hooks are static and so shared by the whole program: one that is set stays in force until it is
 * replaced or Clear empties it.
 */
#include "game/core/BackKeyServices.h"

#include "game/promotion/MoreGameButton.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/analytics/AnalyticsEvent.h"

bool BackKeyServices::AnyMoreGamesShowing()
{
    bool window = false;
    // The two hooks are independent: with just one set, the other answer still comes from its
    // module.
    if (moreGamesWindowShowing) {
        window = moreGamesWindowShowing();
    } else if (auto* manager = PromotSystem::PromotSystemManagers::Existing()) {
        window = manager->InShowingPromotMoregames();
    }
    bool list = false;
    if (moreGamesListShowing) {
        list = moreGamesListShowing();
    } else if (auto* moreGames = PromotSystem::PromotMoreGamesList::Existing()) {
        list = moreGames->InShowingPromotMoregameList();
    }
    // Both answers are gathered before they are combined, so the list hook runs even when the
    // window already shows.
    return window || list;
}

void BackKeyServices::ShowInterstitialChain()
{
    if (showInterstitialChain) {
        // The hook replaces the module call; without the return an ad would be requested as well.
        showInterstitialChain();
        return;
    }
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "", true);
}

void BackKeyServices::LogEventCount(const std::string& counterName)
{
    if (logEventCount) {
        logEventCount(counterName);
        return;
    }
    AnalyticsEvent::LogEventCount(counterName);
}

void BackKeyServices::OpenMoreGames(bool publisherPage, MoreGameDialogType type, const std::string& keyword)
{
    if (openMoreGames) {
        openMoreGames(publisherPage, type, keyword);
        return;
    }
    MoreGameButton::OpenMoreGames(publisherPage, type, keyword);
}

void BackKeyServices::Clear()
{
    moreGamesWindowShowing = nullptr;
    moreGamesListShowing = nullptr;
    showInterstitialChain = nullptr;
    logEventCount = nullptr;
    openMoreGames = nullptr;
}
