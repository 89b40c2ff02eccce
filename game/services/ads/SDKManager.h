#pragma once
#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "game/core/MoreGameDialogType.h"
#include "game/promotion/AppInfos.h"
#include "game/promotion/PromotBannerShowOptions.h"
#include "game/promotion/PublisherInfos.h"
#include "game/services/ads/BannerShowOptions.h"
#include "game/ui/widget/wSingleton.h"

class SDKComponent;
class SDKBannerAdComponent;

/// The long-lived ads facade: interstitials over the ad network and the house ads, banners with the
/// house banner filling in, rewarded videos with a receiver, and the links that leave the game.
/// Created once per run.
class SDKManager : public wSingleton<SDKManager> {
    mutable engine::Ref<PublisherInfos> publisherInfos_;
    mutable engine::Ref<AppInfos> appInfos_;

public:
    /// The interstitial kinds.
    enum class InterstitialAdsType { InterstitialHouseAd = 0, InterstitialAd = 1, FullScreenInterstitialHouseAd = 2 };

    /// The one-argument ShowInterstitialAds re-chooses the kind by readiness.
    bool showHouseAdWhileNoInterstitialAds = false;
    /// Network banners may be loaded and shown.
    bool isAdmobBannerOpen = true;
    /// Interstitials may be shown; also gates the rewarded-video fallback of the chain.
    bool isAdmobInterstitialOpen = true;
    /// The publisher's and this game's links (templates "Brimvale_PublisherInfos" and "AppInfos", made on
    /// first use under the facade; bare components when a template is missing).
    PublisherInfos& Publisher() const;
    AppInfos& App() const;

    /// The facade: the live one, else one found in the loaded scenes, else (once per run) created from
    /// the template "SDKManager" or as a bare object named "SDKManager". Null after that one attempt.
    static SDKManager* Instance();
    /// The live facade or null; never creates one.
    static SDKManager* Existing() { return m_instance.Get(); }
    /// Shows at most one full-screen ad, the first that applies: network interstitial, more-games list
    /// (unless ignored), house interstitial, full-screen house interstitial, rewarded video (when
    /// allowed). Counts under the menu name (nothing for an empty one).
    static void ShowInterstitialAdByCheckAllAdTypes(bool ignoreMoreGameList = false,
                                                    const std::string& menuAnalyticsName = {},
                                                    bool allowUseRewardAdForInterstitial = false);

    /// ShowInterstitialAds(adType, showHouseAdWhileNoInterstitialAds).
    void ShowInterstitialAds(InterstitialAdsType adType)
    {
        ShowInterstitialAds(adType, showHouseAdWhileNoInterstitialAds);
    }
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
    /// Always false: the facade keeps no preloaded house interstitial.
    bool GetPreLoadInterstitialAdsInfo(std::string& picture, std::string& link) const;

    /// Stores `target` as the receiver and asks the network to play a rewarded video (none when not ready).
    void WatchRewardAd(SDKComponent* target);
    /// The reward relay: calls the stored receiver's OnRewardAdCompleted.
    void WatchRewardAdComplete();
    /// FreashData on every active SDKComponent of the loaded scenes.
    void FreashSDKComponents();

    // Banners.
    void LoadBannerAd(const BannerShowOptions& options, bool hide);
    void LoadBannerAd(bool hide);
    void ShowBannerAd(const BannerShowOptions& options);
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();
    static bool IsBannerAdReady(const BannerShowOptions& options);
    static bool IsBannerAdReady();
    /// Registers the slot as the one forcing the house banner (when it asks to).
    void AddSpecialPromotBannerOptionComponent(SDKBannerAdComponent* target);
    /// Unregisters the slot (and unlocks the network banner for it) when it is the registered one.
    void RemoveSpecialPromotBannerOptionComponent(SDKBannerAdComponent* target);
    /// The adapter's lock, then the house banner hidden.
    static void LockBanner(engine::GameObject* item);
    static void UnLockBanner(engine::GameObject* item);
    /// The per-frame house-banner fill-in for the forcing slot's object (may be none).
    static void CheckPromotBannerState(engine::GameObject* specialitem);
    /// Copies the network placement onto the house options; false when that changed them.
    static bool CheckBannerOptions(engine::AdBannerPosition position, PromotSystem::PromotBannerType size,
                                   PromotSystem::PromotBannerShowOptions& options);
    engine::GameObject* SpecialPromotBannerOptionBanenr() const { return specialPromotBannerOptionBanenr.Get(); }

    // Links.
    /// Counts the keyword's taps, then opens the publisher page or the maker's games.
    void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod);
    /// Opens the maker's publisher page through the promotion manager when it can, else publisherInfos'.
    void GoToPublisherPage();
    /// Shows the maker's games in the given form while promotion is enabled.
    void OpenGameList(MoreGameDialogType moreGameDialogType);
    void OpenTwitter();
    void OpenFacebook();
    /// Disables the rate-me prompt and opens this game's store page.
    void ShowGameRatePage();
    std::string GetGameMarketUrl() const;
    bool IsRatemeDisabled() const { return App().IsRatemeDisabled(); }
    void ResetRateme() { App().ResetRateme(); }

    /// Creation hook: a second facade destroys its object; the first becomes the instance, is kept
    /// across scene loads and brings up the analytics holder, the ad network adapter and the promotion manager.
    void Awake() override;
    void Update() override;

    /// Seeds the draw between the two house kinds (for reproducible runs).
    void SeedDraws(unsigned seed) { draws.seed(seed); }

    static void Reflect(engine::TypeBuilder<SDKManager>& t);

private:
    std::mt19937 draws{engine::Random::Global().NextUInt()};
    engine::Ref<SDKComponent> rewardResultMessTarget;
    engine::Ref<engine::GameObject> specialPromotBannerOptionBanenr;
};

/// The name of an interstitial kind as log lines write it.
const char* InterstitialAdsTypeName(SDKManager::InterstitialAdsType type);
