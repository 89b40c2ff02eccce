#include "game/services/ads/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/BackKeyServices.h"
#include "game/services/ads/AdNetworkAdapter.h"
#include "game/services/ads/RatemeLevelHandler.h"
#include "game/services/ads/RewardWatchAdButton.h"
#include "game/services/ads/SDKComponent.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace game {

void RegisterServiceTypes(engine::TypeRegistry& registry)
{
    registry.Register<SDKComponent, engine::Behaviour>("SDKComponent");
    registry.Register<SDKManager, engine::Behaviour>("SDKManager");
    registry.Register<AdNetworkAdapter, engine::Behaviour>("AdNetworkAdapter");
    registry.Register<RewardWatchAdButton, SDKComponent>("RewardWatchAdButton");
    registry.Register<RatemeLevelHandler, engine::Behaviour>("RatemeLevelHandler");

    BackKeyServices::showInterstitialChain = []() { SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "", true); };
    BackKeyServices::logEventCount = [](const std::string& counterName) { AnalyticsEvent::LogEventCount(counterName); };
}

}  // namespace game
