/*
 * Tells the engine's type registry about this folder's components, with a text name and a base
 * type for each, and about the enums and the options type used with them. A single function makes
 * all the calls in a fixed order. Each base that is itself registered here comes before the types
 * derived from it, and the banner enums and options come before the banner component. A new
 * component needs its include above and a Register call below.
 */
#include "game/services/ads/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/ads/AdNetworkAdapter.h"
#include "game/services/ads/AdsTestDemo.h"
#include "game/services/ads/BannerToggler.h"
#include "game/services/ads/ButtonVideoLoadDeal.h"
#include "game/services/ads/FaceBookButton.h"
#include "game/services/ads/InterstitalHouseAdPanel.h"
#include "game/services/ads/InterstitalHouseAdPanelButton.h"
#include "game/services/ads/InterstitialAdStateButton.h"
#include "game/services/ads/MoreGameButton.h"
#include "game/services/ads/MyAppStart.h"
#include "game/services/ads/NoADAvailable.h"
#include "game/services/ads/PromotSystemDemo.h"
#include "game/services/ads/RateShowScrpit.h"
#include "game/services/ads/RatemeButton.h"
#include "game/services/ads/RatemeLevelHandler.h"
#include "game/services/ads/RewardWatchAdButton.h"
#include "game/services/ads/RewardWatchAdButtonItem.h"
#include "game/services/ads/SDKBannarTest.h"
#include "game/services/ads/SDKBannerAdComponent.h"
#include "game/services/ads/SDKComponent.h"
#include "game/services/ads/SDKDemoScene.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/ShopWacthAd.h"
#include "game/services/ads/SimulatedAdScreen.h"
#include "game/services/ads/StarButton.h"
#include "game/services/ads/StarHandler.h"
#include "game/services/ads/TwitterButton.h"
#include "game/services/ads/WatchADsGetRewardNoWait.h"
#include "game/services/ads/WatchADsToSkipLevel.h"
#include "game/services/ads/WatchAdButtonWithTwoStates.h"
#include "game/services/ads/WatchAdGetReward.h"
#include "game/services/ads/WatchAdGetRewardButtonEffect.h"
#include "game/services/ads/WatchAdToUnlockItem.h"
#include "game/services/ads/houseadnew.h"
#include "game/services/ads/showad.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace game {

// The registry is passed in and nothing is kept here, so the function has no state of its own.
void RegisterServiceTypes(engine::TypeRegistry& registry)
{
    // Comes first because many entries below name SDKComponent as their base, for example
    // RewardWatchAdButton and WatchAdGetReward.
    registry.Register<SDKComponent, engine::Behaviour>("SDKComponent");
    registry.Register<SDKManager, engine::Behaviour>("SDKManager");
    registry.Register<AdNetworkAdapter, engine::Behaviour>("AdNetworkAdapter");
    registry.Register<SimulatedAdScreen, engine::Behaviour>("SimulatedAdScreen");
    // Has to stay ahead of RewardWatchAdButtonItem, which names this type as its base.
    registry.Register<RewardWatchAdButton, SDKComponent>("RewardWatchAdButton");
    // The base given is engine::Behaviour although the class derives directly from
    // wSingleton<RatemeLevelHandler>; the template layer gets no entry here.
    registry.Register<RatemeLevelHandler, engine::Behaviour>("RatemeLevelHandler");
    // The banner positions a banner slot's show options take (test screens pick them by name).
    registry.RegisterEnum<engine::AdBannerPosition>("AdBannerPosition", {{"Top", 1}, {"Bottom", 2}});
    // Registered without a base type, unlike the components around it.
    registry.Register<BannerShowOptions>("BannerShowOptions");
    // A nested type is registered with a dot in place of the C++ "::". The names and numbers in an
    // enum list are written by hand, so adding or renumbering an enumerator in the C++ type means
    // editing the list too.
    registry.RegisterEnum<SDKBannerAdComponent::PromotBannerOption>("SDKBannerAdComponent.PromotBannerOption",
                                                                    {{"None", 0}, {"ForcePromotBanner", 1}});
    registry.Register<SDKBannerAdComponent, SDKComponent>("SDKBannerAdComponent");
    registry.Register<BannerToggler, engine::Behaviour>("BannerToggler");
    registry.Register<WatchAdGetRewardButtonEffect, engine::Behaviour>("WatchAdGetRewardButtonEffect");
    registry.Register<WatchAdGetReward, SDKComponent>("WatchAdGetReward");
    registry.Register<ShopWacthAd, SDKComponent>("ShopWacthAd");
    registry.Register<WatchADsGetRewardNoWait, SDKComponent>("WatchADsGetRewardNoWait");
    registry.Register<WatchAdToUnlockItem, SDKComponent>("WatchAdToUnlockItem");
    registry.Register<StarHandler, engine::Behaviour>("StarHandler");
    registry.Register<StarButton, engine::Behaviour>("StarButton");
    // This type and RateShowScrpit have empty Reflect bodies, so they add no fields or methods of
    // their own to the name and base given here.
    registry.Register<RatemeButton, engine::Behaviour>("RatemeButton");
    registry.Register<RateShowScrpit, engine::Behaviour>("RateShowScrpit");
    registry.Register<FaceBookButton, engine::Behaviour>("FaceBookButton");
    registry.Register<TwitterButton, engine::Behaviour>("TwitterButton");
    registry.Register<AdsTestDemo, SDKComponent>("AdsTestDemo");
    registry.Register<SDKBannarTest, engine::Behaviour>("SDKBannarTest");
    registry.Register<SDKDemoScene, SDKComponent>("SDKDemoScene");
    registry.Register<MyAppStart, engine::Behaviour>("MyAppStart");
    // Derives from RewardWatchAdButton, not directly from SDKComponent. Its own Reflect lists only
    // setNativeSize, so the base named here is its link to the texts, sprites and click methods
    // that the parent's Reflect lists.
    registry.Register<RewardWatchAdButtonItem, RewardWatchAdButton>("RewardWatchAdButtonItem");
    registry.Register<WatchAdButtonWithTwoStates, SDKComponent>("WatchAdButtonWithTwoStates");
    registry.Register<WatchADsToSkipLevel, engine::Behaviour>("WatchADsToSkipLevel");
    // Follows the same dotted naming for an enum nested in SDKManager. The numbers run from 0 to 2
    // and have to agree with the C++ enumerators.
    registry.RegisterEnum<SDKManager::InterstitialAdsType>(
        "SDKManager.InterstitialAdsType",
        {{"InterstitialHouseAd", 0}, {"InterstitialAd", 1}, {"FullScreenInterstitialHouseAd", 2}});
    registry.Register<InterstitialAdStateButton, engine::Behaviour>("InterstitialAdStateButton");
    registry.Register<ButtonVideoLoadDeal, engine::Behaviour>("ButtonVideoLoadDeal");
    registry.Register<NoADAvailable, engine::Behaviour>("NoADAvailable");
    registry.Register<showad, engine::Behaviour>("showad");
    // Names AnalyticsEvent as its base, a type from the analytics folder that this function does
    // not register itself; hence the analytics include above.
    registry.Register<InterstitalHouseAdPanel, AnalyticsEvent>("InterstitalHouseAdPanel");
    registry.Register<InterstitalHouseAdPanelButton, engine::Behaviour>("InterstitalHouseAdPanelButton");
    registry.Register<houseadnew, SDKComponent>("houseadnew");
    // The game-side more-games button and the promotion test scene drive the promotion through the
    // ads facade, so they live with it.
    registry.Register<MoreGameButton, engine::Behaviour>("MoreGameButton");
    // The dot here stands for a namespace, not an enclosing class, but the text name is formed in
    // the same way as for the nested enums.
    registry.Register<PromotSystem::PromotSystemDemo, engine::Behaviour>("PromotSystem.PromotSystemDemo");
}

}  // namespace game
