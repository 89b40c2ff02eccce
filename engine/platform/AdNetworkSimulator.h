#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AdNetworkClient.h"
#include "engine/platform/AdSimulationSettings.h"

namespace engine {

class PlatformEventQueue;

/// The local ad network: no ad leaves the machine, but loads, shows, rewards and their events happen
/// as on a phone, on real (unscaled) time, as its AdSimulationSettings say.
///
/// - Interstitial: load → after the load delay InterstitialAdReadyEvent (fill) or
///   InterstitialAdLoadFailedEvent; show when ready → Opened, ShowSucceeded, and after the show time
///   (Rewarded when set) Closed; show when not ready → ShowFailed.
/// - Banner: load → after the load delay BannerAdLoadedEvent (fill) or BannerAdLoadFailedEvent; a loaded
///   banner is visible unless hidden; loading again or destroying drops the old one.
/// - Rewarded video: available after the load delay from initialisation and from each close (fill),
///   announced by RewardedVideoAvailabilityChangedEvent(true). Show when available → Opened,
///   AvailabilityChanged(false), Started; after the show time, watched to the end: Ended, Rewarded
///   (placement with reward name and amount), Closed; reward withheld: Closed alone. Show when not
///   available, or with rewardedVideoShowFails set → ShowFailed with code and description.
/// - Before Initialize every load and show fails with kNotInitializedCode.
/// Every event is posted to the platform queue and raised while the platform system delivers.
class AdNetworkSimulator : public AdNetworkClient {
public:
    /// Resource path of the content document that configures the simulation.
    static constexpr const char* kSettingsPath = "Platform/AdSimulationSettings";
    /// Error code of loads and shows before Initialize.
    static constexpr int kNotInitializedCode = 508;
    /// Error code of a show with nothing ready.
    static constexpr int kNothingToShowCode = 509;

    /// Posts its events to `queue` (which must outlive it); `advertiserId` answers AdvertiserId.
    AdNetworkSimulator(PlatformEventQueue& queue, std::function<std::string()> advertiserId);
    ~AdNetworkSimulator() override;
    AdNetworkSimulator(const AdNetworkSimulator&) = delete;
    AdNetworkSimulator& operator=(const AdNetworkSimulator&) = delete;

    void SetClientSideCallbacks(bool enabled) override;
    std::string AdvertiserId() override;
    std::string VersionText() override;
    void SetUserId(const std::string& userId) override;
    /// Starts the network; the first call without Configure first reads kSettingsPath from content
    /// when that document exists. A second call is recorded and otherwise ignored.
    void Initialize(const std::string& appKey, const std::vector<std::string>& adUnits = {}) override;
    void SetMediationDebugLogging(bool enabled) override;
    void ValidateIntegration() override;
    void SetApplicationPaused(bool paused) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void LoadBanner(AdBannerSize size, AdBannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(const std::string& placementName = {}) override;

    /// Runs the simulation's timers.
    void Advance(double unscaledDelta) override;

    /// Uses `settings` from now on (a pending rewarded-video load restarts with them).
    void Configure(const AdSimulationSettings& settings);
    /// Reads the settings document at `resourcePath` under the content's resources; false (and the
    /// settings unchanged) when there is none or it is not an AdSimulationSettings.
    bool LoadSettings(const std::string& resourcePath = kSettingsPath);
    /// The settings in use.
    const AdSimulationSettings& Settings() const { return settings_; }
    /// The player taps the ad on screen: the open interstitial or rewarded video, else the visible
    /// banner (clicked, screen presented, left application, screen dismissed). False when nothing shows.
    bool SimulateClick();

    /// Every client call so far, e.g. "Initialize(rewardedvideo, interstitial, banner)", "LoadBanner(Smart, Top)".
    const std::vector<std::string>& Calls() const { return calls_; }
    /// True after Initialize.
    bool IsInitialized() const { return initialized_; }
    /// The application key Initialize was given.
    const std::string& AppKey() const { return appKey_; }
    /// The ad units in use (all three when Initialize named none).
    const std::vector<std::string>& AdUnits() const { return adUnits_; }
    /// True while a banner is loaded (visible or hidden).
    bool IsBannerLoaded() const { return banner_ == BannerState::Loaded; }
    /// A loaded banner that is not hidden.
    bool IsBannerVisible() const { return banner_ == BannerState::Loaded && !bannerHidden_; }
    /// The size of the banner loaded last.
    AdBannerSize BannerSize() const { return bannerSize_; }
    /// The position of the banner loaded last.
    AdBannerPosition BannerPosition() const { return bannerPosition_; }
    /// True while an interstitial or a rewarded video is open.
    bool IsShowingAd() const { return showing_ != Showing::None; }
    /// True while the open ad is a rewarded video.
    bool IsShowingRewardedVideo() const { return showing_ == Showing::RewardedVideo; }
    /// Seconds until the open ad closes by itself; 0 when none is open.
    double ShowSecondsLeft() const;
    /// The client-side callbacks switch as set last.
    bool ClientSideCallbacks() const { return clientSideCallbacks_; }
    /// The debug logging switch as set last; when on, the simulation logs what it does.
    bool MediationDebugLogging() const { return debug_; }
    /// The paused state as told last.
    bool ApplicationPaused() const { return paused_; }
    /// The user identifier set last.
    const std::string& UserId() const { return userId_; }

private:
    enum class AdState { None, Loading, Ready };
    enum class BannerState { None, Loading, Loaded };
    enum class Showing { None, Interstitial, RewardedVideo };
    struct Timer {
        std::uint64_t id = 0;
        double due = 0;
        std::function<void()> action;
    };

    std::uint64_t Schedule(double delay, std::function<void()> action);
    void Cancel(std::uint64_t& id);
    void Raise(std::function<void(AdNetworkEvents&)> raise);
    void Debug(const std::string& line) const;
    void StartRewardedLoad();
    bool RequireInitialized(Signal<AdError> AdNetworkEvents::*failure);

    PlatformEventQueue& queue_;
    std::function<std::string()> advertiserId_;
    AdSimulationSettings settings_;
    bool configured_ = false;
    std::vector<std::string> calls_;

    bool initialized_ = false;
    std::string appKey_;
    std::vector<std::string> adUnits_;
    std::string userId_;
    bool clientSideCallbacks_ = false;
    bool debug_ = false;
    bool paused_ = false;

    AdState interstitial_ = AdState::None;
    BannerState banner_ = BannerState::None;
    bool bannerHidden_ = false;
    AdBannerSize bannerSize_ = AdBannerSize::Smart;
    AdBannerPosition bannerPosition_ = AdBannerPosition::Top;
    bool rewardedAvailable_ = false;
    Showing showing_ = Showing::None;
    AdPlacement placement_;

    double now_ = 0;
    std::uint64_t nextTimer_ = 1;
    std::vector<Timer> timers_;
    std::uint64_t interstitialTimer_ = 0, bannerTimer_ = 0, rewardedTimer_ = 0, showTimer_ = 0;
};

}  // namespace engine
