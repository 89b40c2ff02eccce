#pragma once
#include <string>
#include <vector>

#include "engine/platform/PlatformService.h"
#include "engine/platform/Signal.h"

namespace engine {

/// A failure reported by the ad network: its numeric code and description.
struct AdError {
    int code = 0;
    std::string description;
};

/// The placement a rewarded video was shown for, with the reward it grants.
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

/// Banner sizes: the adaptive "smart" size or the standard banner.
enum class AdBannerSize { Smart = 0, Banner = 1 };
/// Where a banner sits, as the network numbers it.
enum class AdBannerPosition { Top = 1, Bottom = 2 };

/// The 22 events of the ad network, raised on the main thread while the platform system delivers
/// events (see PlatformServices). Subscribe with `client.Events().BannerAdLoadedEvent.Subscribe(...)`.
struct AdNetworkEvents {
    Signal<> BannerAdLoadedEvent;
    Signal<AdError> BannerAdLoadFailedEvent;
    Signal<> BannerAdClickedEvent;
    Signal<> BannerAdScreenPresentedEvent;
    Signal<> BannerAdScreenDismissedEvent;
    Signal<> BannerAdLeftApplicationEvent;

    Signal<> InterstitialAdReadyEvent;
    Signal<AdError> InterstitialAdLoadFailedEvent;
    Signal<> InterstitialAdShowSucceededEvent;
    Signal<AdError> InterstitialAdShowFailedEvent;
    Signal<> InterstitialAdClickedEvent;
    Signal<> InterstitialAdOpenedEvent;
    Signal<> InterstitialAdClosedEvent;
    Signal<> InterstitialAdRewardedEvent;

    Signal<AdPlacement> RewardedVideoAdRewardedEvent;
    Signal<AdError> RewardedVideoAdShowFailedEvent;
    Signal<AdPlacement> RewardedVideoAdClickedEvent;
    Signal<> RewardedVideoAdOpenedEvent;
    Signal<> RewardedVideoAdClosedEvent;
    Signal<bool> RewardedVideoAvailabilityChangedEvent;
    Signal<> RewardedVideoAdStartedEvent;
    Signal<> RewardedVideoAdEndedEvent;
};

/// The ad-mediation network's client: initialisation, interstitials, one banner and rewarded videos.
/// Calls come from the main thread; their outcomes arrive later as events, never inside the call.
class AdNetworkClient : public PlatformService {
public:
    /// The ad units Initialize names: rewarded videos, interstitials and banners.
    static constexpr const char* kRewardedVideo = "rewardedvideo";
    static constexpr const char* kInterstitial = "interstitial";
    static constexpr const char* kBanner = "banner";

    /// The events this client raises.
    AdNetworkEvents& Events() { return events_; }

    /// Switches the client's client-side callbacks on or off.
    virtual void SetClientSideCallbacks(bool enabled) = 0;
    /// The advertising identifier the network reports for this device.
    virtual std::string AdvertiserId() = 0;
    /// A line naming the client and its version.
    virtual std::string VersionText() = 0;
    /// Sets the user identifier the network reports with its events.
    virtual void SetUserId(const std::string& userId) = 0;
    /// Starts the network with the application key and ad units (empty: every unit).
    virtual void Initialize(const std::string& appKey, const std::vector<std::string>& adUnits = {}) = 0;
    /// Switches the mediated networks' debug logging.
    virtual void SetMediationDebugLogging(bool enabled) = 0;
    /// Checks and logs the integration of the mediated networks.
    virtual void ValidateIntegration() = 0;
    /// Tells the client that the application was paused (true) or resumed (false).
    virtual void SetApplicationPaused(bool paused) = 0;

    /// Starts loading an interstitial; InterstitialAdReadyEvent or InterstitialAdLoadFailedEvent follows.
    virtual void LoadInterstitial() = 0;
    /// True while a loaded interstitial waits to be shown.
    virtual bool IsInterstitialReady() = 0;
    /// Shows the loaded interstitial; InterstitialAdShowFailedEvent when none is ready.
    virtual void ShowInterstitial() = 0;

    /// Drops any banner and loads one of `size` at `position`; BannerAdLoadedEvent or
    /// BannerAdLoadFailedEvent follows. A loaded banner shows unless hidden.
    virtual void LoadBanner(AdBannerSize size, AdBannerPosition position) = 0;
    /// Shows the banner again after HideBanner.
    virtual void DisplayBanner() = 0;
    /// Hides the banner, keeping it loaded.
    virtual void HideBanner() = 0;
    /// Drops the banner.
    virtual void DestroyBanner() = 0;

    /// True when a rewarded video can be shown now.
    virtual bool IsRewardedVideoAvailable() = 0;
    /// Shows a rewarded video for `placementName` (empty: the default placement);
    /// RewardedVideoAdShowFailedEvent when none is available.
    virtual void ShowRewardedVideo(const std::string& placementName = {}) = 0;

private:
    AdNetworkEvents events_;
};

}  // namespace engine
