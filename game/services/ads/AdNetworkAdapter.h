#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/BannerShowOptions.h"
#include "game/ui/widget/wSingleton.h"

namespace engine {
class AdNetworkClient;
}

/// The long-lived wrapper of the ad network's client: initialises the network, loads and shows
/// interstitials, keeps the one network banner with its placement, loaded state and lock holders,
/// and hands the network's reward event to one stored callback.
class AdNetworkAdapter : public wSingleton<AdNetworkAdapter> {
public:
    /// The template and the name the adapter's object carries.
    static constexpr const char* kTemplateName = "IronSourceAdsManagers";
    /// First wait before a failed load is tried again; it doubles up to kMaxRefetchDelay and
    /// returns to this after a load succeeds.
    static constexpr double kFirstRefetchDelay = 2.0;
    static constexpr double kMaxRefetchDelay = 120.0;

    /// The network's application key (kept out of the log).
    std::string appKey;
    /// Write the adapter's log lines and switch on the network's debug logging.
    bool showDebugLog = true;
    /// Load again after a banner or interstitial load fails.
    bool autoRefetchWhileFetchFail = true;
    /// Listeners of every log line the adapter writes.
    std::vector<std::function<void(const std::string&)>> additionLogInfo;

    /// The adapter: the live one, else the first in the loaded scenes, else (once per run) created
    /// from the template "IronSourceAdsManagers" or as a bare object. Null after that one attempt.
    static AdNetworkAdapter* Instance();
    /// The live adapter or null; never creates one.
    static AdNetworkAdapter* Existing() { return m_instance.Get(); }
    /// True when the network has a rewarded video available.
    static bool IsRewardAdReady();
    /// True when the network has an interstitial ready.
    static bool IsInterstitialAdReady();
    /// True when the banner last asked for has `options` and the network reported it loaded.
    static bool IsBannerAdReady(const BannerShowOptions& options);
    static bool IsBannerAdReady() { return IsBannerAdReady(preBannerShowOptions); }
    /// A network banner is wanted on screen now.
    static bool IsWantShowShowBanner() { return isBannerWantShowNow; }
    /// Wanted, loaded with the stored options and not held hidden.
    static bool IsInShowingBanner();
    /// Wanted, not loaded with the stored options and not held hidden.
    static bool IsWaitingLoadingBanner();
    /// A live lock holder exists (gone holders are dropped first).
    static bool HasLockByItems();
    /// Wanted, and `item` is the only entry of the lock list.
    static bool IsWaitingBySpecialItem(const engine::GameObject* item);
    static engine::AdBannerPosition preBannerPosition() { return preBannerShowOptions.Position; }
    static PromotSystem::PromotBannerType preBannerSize() { return preBannerShowOptions.Size; }
    /// "position,size" as log lines write it.
    static std::string GetOptionsInfo(const BannerShowOptions& options);
    static const char* GetTargetName() { return kTemplateName; }
    /// The run's banner state back to its start values (a new run).
    static void ResetBannerState();

    void FetchAds();
    void FetchIntrstitialAd();
    /// Loads a banner with the stored options unless one is loaded, keeping it hidden when none was wanted.
    void FetchBannerAd();
    /// ShowBannerAd(options), then HideBannerAd() when `hide`.
    void LoadBanner(const BannerShowOptions& options, bool hide);
    /// Wants the banner shown: displays the loaded one with the same options, else reloads with these.
    void ShowBannerAd(const BannerShowOptions& options);
    void ShowBannerAd() { ShowBannerAd(preBannerShowOptions); }
    /// Unwants the banner and hides it; it stays loaded.
    void HideBannerAd();
    /// Unwants and drops the banner.
    void DestroyBannerAd();
    /// Adds `item` to the lock holders (once) and hides the banner.
    void LockBanner(engine::GameObject* item);
    /// Removes `item`; shows the banner again when it is wanted and no holder is left.
    void UnLockBanner(engine::GameObject* item);

    /// Shows the network interstitial when one is ready, else asks the network to load one.
    void ShowInterstitialAds();
    void ShowInterstitialHouseAd();
    /// Stores `rewardCallback` (replacing any earlier one) and plays a rewarded video when one is available.
    void ShowRewardAd(std::function<void()> rewardCallback);
    /// Runs and clears the stored reward callback (a second reward therefore calls nothing).
    void CompleteRewardVideo();
    void validateIntegration();
    /// Writes "IronSourceAdsManagers.<str> --> Time:<real seconds>" to the log and the listeners.
    void Append(const std::string& str);
    /// Switches the network client's debug logging to match showDebugLog.
    void ApplyDebugLogging();

    /// Current waits before the next automatic load after a failure (0: none pending).
    double InterstitialRefetchDelay() const { return interstitialBackoff; }
    double BannerRefetchDelay() const { return bannerBackoff; }

    /// Creation hook: a second adapter destroys its object; the first initialises the network.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    static void Reflect(engine::TypeBuilder<AdNetworkAdapter>& t);

private:
    static engine::AdNetworkClient* Client();
    static void DropGoneHolders();
    void Subscribe(engine::AdNetworkClient& client);
    void ScheduleRefetch(double& backoff, double& dueAt);

    std::function<void()> rewardVideoCompleteCallBack;
    bool inited = false;
    std::vector<std::function<void()>> unsubscribers;
    engine::AdNetworkClient* subscribedTo = nullptr;
    double interstitialBackoff = 0.0, interstitialDueAt = -1.0;
    double bannerBackoff = 0.0, bannerDueAt = -1.0;

    static inline bool isBannerWantShowNow = false;
    static inline bool bannerLoaded = false;
    static inline BannerShowOptions preBannerShowOptions;
    static inline std::vector<engine::Ref<engine::GameObject>> lockBannerItems;
};
