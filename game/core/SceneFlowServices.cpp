/*
 * Routes start-up's calls for the more-games list, ads and analytics either to an installed
 * handler or to the default service. Every call tests its own handler first and returns after
 * using it, so a handler replaces the default completely. InitMoreGamesList and
 * ShowMoreGamesListAfterTimeout share the start time of the time-out, so the first should run
 * before the second.
 */
#include "game/core/SceneFlowServices.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/analytics/AnalyticsEvent.h"

SceneFlowServices::Handlers SceneFlowServices::handlers;
double SceneFlowServices::listInitTime = -1.0;

void SceneFlowServices::InitMoreGamesList()
{
    // Recorded before the handler test, so the start time is set whichever path runs.
    listInitTime = engine::Time::RealtimeSinceStartupAsDouble();
    if (handlers.initMoreGamesList) {
        handlers.initMoreGamesList();
        return;
    }
    if (PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Instance()) {
        list->InitWithCheckTimeout();
    }
}

void SceneFlowServices::ShowMoreGamesListAfterTimeout(Action success, Action fail)
{
    if (handlers.showMoreGamesListAfterTimeout) {
        handlers.showMoreGamesListAfterTimeout(std::move(success), std::move(fail));
        return;
    }
    if (PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Instance()) {
        list->ShowAndCheckAfterTimeout(std::move(success), std::move(fail));
        return;
    }
    // Without a list nothing can become ready: close when the time-out runs out.
    double now = engine::Time::RealtimeSinceStartupAsDouble();
    double start = listInitTime < 0 ? now : listInitTime;
    // With a start at 5 s and a call at 8 s, 7 s are left; a call at 20 s is clamped to 0. Without
    // an earlier init the start is now, which gives the full 10 s.
    float left = static_cast<float>(std::max(0.0, moreGamesTimeout - (now - start)));
    engine::Tweens::DelayedCall(left, [fail = std::move(fail)] {
        engine::Log::Info("PromotMoreGamesList: not ready before its time-out; closed");
        if (fail) fail();
    }, true);
}

void SceneFlowServices::CreateAdsFacade()
{
    if (handlers.createAdsFacade) {
        handlers.createAdsFacade();
        return;
    }
    (void)SDKManager::Instance();
}

void SceneFlowServices::ShowInterstitial(bool ignoreMoreGameList, const std::string& menuName, bool allowRewardAd)
{
    if (handlers.showInterstitial) {
        handlers.showInterstitial(ignoreMoreGameList, menuName, allowRewardAd);
        return;
    }
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(ignoreMoreGameList, menuName, allowRewardAd);
}

void SceneFlowServices::LogEventCount(const std::string& eventName)
{
    if (handlers.logEventCount) {
        handlers.logEventCount(eventName);
        return;
    }
    AnalyticsEvent::LogEventCount(eventName);
}

SceneFlowServices::Handlers SceneFlowServices::SetHandlers(Handlers h)
{
    // The whole set is swapped, not merged: members left empty in `h` go back to the defaults.
    // Passing the returned set in again restores the former state.
    Handlers old = std::move(handlers);
    handlers = std::move(h);
    return old;
}
