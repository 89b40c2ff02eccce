#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/MoreGameDialogType.h"

class SDKComponent;

/// The long-lived ads facade: interstitials over the ad network and the house ads, rewarded videos
/// with a receiver, and the more-games and publisher links. Created once per run.
class SDKManager : public engine::Behaviour {
public:
    /// The interstitial kinds.
    enum class InterstitialAdsType { InterstitialHouseAd = 0, InterstitialAd = 1, FullScreenInterstitialHouseAd = 2 };

    /// Interstitials may be shown; also gates the rewarded-video fallback of the chain.
    bool isAdmobInterstitialOpen = true;

    /// The facade: the live one, else one found in the loaded scenes, else (once per run) created from
    /// the template "SDKManager" or as a bare object named "SDKManager". Null after that one attempt.
    static SDKManager* Instance();
    /// Shows at most one full-screen ad, the first that applies: network interstitial, more-games list
    /// (unless ignored), house interstitial, rewarded video (when allowed). Counts under the menu name
    /// (nothing for an empty one).
    static void ShowInterstitialAdByCheckAllAdTypes(bool ignoreMoreGameList = false,
                                                    const std::string& menuAnalyticsName = {},
                                                    bool allowUseRewardAdForInterstitial = false);

    /// Shows one kind of interstitial (optionally re-chosen by readiness) while interstitials are on.
    void ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType);
    /// The kind to show in place of `sourceAdType`, by readiness and fallback order.
    InterstitialAdsType DetectTargetAdType(InterstitialAdsType sourceAdType);
    static bool IsInterstitialAdReady();
    static bool IsInterstitialHouseAdReady();
    static bool IsFullScreenInterstitialHouseAdReady();
    static bool IsRewardAdReady();
    /// For the splash list, whether it is ready to show; otherwise whether the promotion manager has its games.
    static bool CheckMoreGameHadLoadPromot(MoreGameDialogType dialogType);

    /// Stores `target` as the receiver and asks the network to play a rewarded video (none when not ready).
    void WatchRewardAd(SDKComponent* target);
    /// The reward relay: calls the stored receiver's OnRewardAdCompleted.
    void WatchRewardAdComplete();

    /// Counts the keyword's taps, then opens the publisher page or the maker's games.
    void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod);
    /// Opens the maker's publisher page through the promotion manager when it can.
    void GoToPublisherPage();
    /// Shows the maker's games in the given form while promotion is enabled.
    void OpenGameList(MoreGameDialogType moreGameDialogType);

    /// Creation hook: a second facade destroys its object; the first becomes the instance, is kept
    /// across scene loads and brings up the analytics holder, the ad network adapter and the promotion manager.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<SDKManager>& t);

private:
    engine::Ref<SDKComponent> rewardResultMessTarget;
    static engine::Ref<SDKManager> instance;
};

/// The name of an interstitial kind as log lines write it.
const char* InterstitialAdsTypeName(SDKManager::InterstitialAdsType type);
