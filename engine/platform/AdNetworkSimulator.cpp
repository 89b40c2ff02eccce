/*
 * Simulates an ad network on a private clock. Client calls change the ad state at once and put the
 * later outcome (loaded, failed, closed) into timers_. Advance moves the clock and runs the timers
 * that are due, whose actions update the state and post events through Raise. Subscribers hear of
 * a change only when the platform queue delivers, so the state can already be ahead of the event
 * they are handling. Interstitials and rewarded videos share showing_ and showTimer_, so one
 * full-screen ad at most is open, while the banner has its own state. Loads and shows need
 * Initialize first.
 */
#include "engine/platform/AdNetworkSimulator.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformEventQueue.h"

namespace engine {

namespace {

// Puts the separator before an item only once there is text, so {"a", "b"} gives "a, b" and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

const char* SizeName(AdBannerSize size)
{
    return size == AdBannerSize::Smart ? "Smart" : "Banner";
}
const char* PositionName(AdBannerPosition position)
{
    return position == AdBannerPosition::Top ? "Top" : "Bottom";
}

}  // namespace

AdNetworkSimulator::AdNetworkSimulator(PlatformEventQueue& queue, std::function<std::string()> advertiserId)
    : queue_(queue), advertiserId_(std::move(advertiserId))
{
}

AdNetworkSimulator::~AdNetworkSimulator()
{
    // Queued entries hold a pointer to this object, so they must leave the queue before the object
    // is gone.
    queue_.DropFrom(this);
}

// Ids start at 1, which leaves 0 free to mean "no timer" in the members that hold them. The action
// never runs inside this call; even a zero or negative delay waits for Advance.
std::uint64_t AdNetworkSimulator::Schedule(double delay, std::function<void()> action)
{
    const std::uint64_t id = nextTimer_++;
    timers_.push_back(Timer{id, now_ + std::max(0.0, delay), std::move(action)});
    return id;
}

// Derived from the close timer: an ad opened at 3 s for 5 s is due at 8, so at 6 s this returns 2.
double AdNetworkSimulator::ShowSecondsLeft() const
{
    if (showing_ == Showing::None || showTimer_ == 0) return 0.0;
    for (const Timer& t : timers_)
        if (t.id == showTimer_) return std::max(0.0, t.due - now_);
    return 0.0;
}

// Takes the id by reference and zeroes it, so the member cannot go on naming a removed timer. An
// id of 0 does nothing.
void AdNetworkSimulator::Cancel(std::uint64_t& id)
{
    if (id == 0) return;
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
    id = 0;
}

void AdNetworkSimulator::Advance(double unscaledDelta)
{
    // The clock takes the whole step before any action runs, so a timer scheduled by an action
    // counts from the new time. With one step of 20 s over a 15 s video, a 2 s reload is due at
    // 22, not 17. Negative steps count as zero.
    now_ += std::max(0.0, unscaledDelta);
    // Earliest first, and in scheduling order at the same time; an action may schedule more.
    for (;;) {
        // The search starts afresh on each pass because the last action may have added or
        // cancelled timers.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (it->due <= now_ &&
                (next == timers_.end() || it->due < next->due || (it->due == next->due && it->id < next->id)))
                next = it;
        if (next == timers_.end()) break;
        // The action is moved out and its timer erased before the call, since the action may grow
        // timers_ and invalidate both the iterator and the stored function.
        std::function<void()> action = std::move(next->action);
        timers_.erase(next);
        action();
    }
}

// The callback runs at delivery, after the caller has returned, so callers capture the error or
// placement by value.
void AdNetworkSimulator::Raise(std::function<void(AdNetworkEvents&)> raise)
{
    // One event per queue entry, so that dropping this client's events stops at any point.
    queue_.Post(this, [this, raise = std::move(raise)] { raise(Events()); });
}

void AdNetworkSimulator::Debug(const std::string& line) const
{
    if (debug_) Log::Info("Ad network: " + line);
}

// The member pointer picks the event that reports the failure, so each load or show answers with
// its own kind. On false the failure is already posted and the caller just returns.
bool AdNetworkSimulator::RequireInitialized(Signal<AdError> AdNetworkEvents::*failure)
{
    if (initialized_) return true;
    Debug("not initialised; the call fails");
    Raise([failure](AdNetworkEvents& e) {
        (e.*failure).Raise(AdError{kNotInitializedCode, "Initialize has not been called"});
    });
    return false;
}

void AdNetworkSimulator::SetClientSideCallbacks(bool enabled)
{
    calls_.push_back(std::string("SetClientSideCallbacks(") + (enabled ? "true" : "false") + ")");
    clientSideCallbacks_ = enabled;
}

std::string AdNetworkSimulator::AdvertiserId()
{
    calls_.push_back("AdvertiserId");
    // Calling an empty std::function would throw, so a missing source gives an empty identifier.
    return advertiserId_ ? advertiserId_() : std::string();
}

std::string AdNetworkSimulator::VersionText()
{
    calls_.push_back("VersionText");
    return "Local ad network simulator 1.0";
}

void AdNetworkSimulator::SetUserId(const std::string& userId)
{
    calls_.push_back("SetUserId(" + userId + ")");
    userId_ = userId;
}

void AdNetworkSimulator::Initialize(const std::string& appKey, const std::vector<std::string>& adUnits)
{
    // Records the units as passed: an empty list appears as "Initialize()" although adUnits_ then
    // holds all three. The application key is left out of the record.
    calls_.push_back("Initialize(" + Joined(adUnits) + ")");
    if (initialized_) {
        Debug("already initialised; the second initialisation is ignored");
        return;
    }
    // Read before the rewarded load starts, so that load uses the document's delay. initialized_
    // is still false here, so Configure only stores the values.
    if (!configured_) LoadSettings(kSettingsPath);
    if (appKey.empty()) Log::Warning("Ad network: initialised without an application key.");
    initialized_ = true;
    appKey_ = appKey;
    adUnits_ = adUnits.empty() ? std::vector<std::string>{kRewardedVideo, kInterstitial, kBanner} : adUnits;
    Debug("initialised with the ad units " + Joined(adUnits_));
    // Rewarded videos load by themselves from here on; interstitials and banners wait for a load
    // call.
    if (std::find(adUnits_.begin(), adUnits_.end(), kRewardedVideo) != adUnits_.end()) StartRewardedLoad();
}

void AdNetworkSimulator::SetMediationDebugLogging(bool enabled)
{
    calls_.push_back(std::string("SetMediationDebugLogging(") + (enabled ? "true" : "false") + ")");
    debug_ = enabled;
}

void AdNetworkSimulator::ValidateIntegration()
{
    calls_.push_back("ValidateIntegration");
    Log::Info(std::string("Ad network integration: ") + (initialized_ ? "initialised" : "not initialised") +
              ", application key " + (appKey_.empty() ? "missing" : "set") + ", ad units: " +
              (adUnits_.empty() ? std::string("none") : Joined(adUnits_)) + "; simulated networks verified.");
}

void AdNetworkSimulator::SetApplicationPaused(bool paused)
{
    calls_.push_back(std::string("SetApplicationPaused(") + (paused ? "true" : "false") + ")");
    // Only stored: Advance does not look at it, so timers keep running for as long as Advance is
    // called.
    paused_ = paused;
}

void AdNetworkSimulator::LoadInterstitial()
{
    calls_.push_back("LoadInterstitial");
    if (!RequireInitialized(&AdNetworkEvents::InterstitialAdLoadFailedEvent)) return;
    // An interstitial already waiting is announced again without a new load.
    if (interstitial_ == AdState::Ready) {
        Raise([](AdNetworkEvents& e) { e.InterstitialAdReadyEvent.Raise(); });
        return;
    }
    // A load in progress will answer for this call too. While an interstitial is open the call is
    // dropped without an event, so the next load has to follow the close.
    if (interstitial_ == AdState::Loading || showing_ == Showing::Interstitial) return;
    interstitial_ = AdState::Loading;
    Debug("interstitial loading");
    // The delay is fixed now, but fill and error are read when the timer fires, so a Configure in
    // between changes the outcome and not the time.
    interstitialTimer_ = Schedule(settings_.interstitialLoadDelay, [this] {
        interstitialTimer_ = 0;
        if (settings_.interstitialFill) {
            interstitial_ = AdState::Ready;
            Debug("interstitial ready");
            Raise([](AdNetworkEvents& e) { e.InterstitialAdReadyEvent.Raise(); });
        } else {
            interstitial_ = AdState::None;
            Debug("interstitial load failed");
            AdError error{settings_.interstitialLoadFailCode, settings_.interstitialLoadFailDescription};
            Raise([error](AdNetworkEvents& e) { e.InterstitialAdLoadFailedEvent.Raise(error); });
        }
    });
}

bool AdNetworkSimulator::IsInterstitialReady()
{
    return initialized_ && interstitial_ == AdState::Ready;
}

void AdNetworkSimulator::ShowInterstitial()
{
    calls_.push_back("ShowInterstitial");
    if (!RequireInitialized(&AdNetworkEvents::InterstitialAdShowFailedEvent)) return;
    // A ready interstitial also fails while another ad is open; it stays ready and can be shown
    // after that ad closes.
    if (interstitial_ != AdState::Ready || showing_ != Showing::None) {
        Raise([](AdNetworkEvents& e) {
            e.InterstitialAdShowFailedEvent.Raise(AdError{kNothingToShowCode, "Show Fail - No ads to show"});
        });
        return;
    }
    // Used up on opening, so another show needs another load.
    interstitial_ = AdState::None;
    showing_ = Showing::Interstitial;
    Debug("interstitial open");
    Raise([](AdNetworkEvents& e) { e.InterstitialAdOpenedEvent.Raise(); });
    Raise([](AdNetworkEvents& e) { e.InterstitialAdShowSucceededEvent.Raise(); });
    showTimer_ = Schedule(settings_.interstitialShowTime, [this] {
        showTimer_ = 0;
        showing_ = Showing::None;
        Debug("interstitial closed");
        if (settings_.interstitialGrantsReward)
            Raise([](AdNetworkEvents& e) { e.InterstitialAdRewardedEvent.Raise(); });
        Raise([](AdNetworkEvents& e) { e.InterstitialAdClosedEvent.Raise(); });
    });
}

void AdNetworkSimulator::LoadBanner(AdBannerSize size, AdBannerPosition position)
{
    calls_.push_back(std::string("LoadBanner(") + SizeName(size) + ", " + PositionName(position) + ")");
    if (!RequireInitialized(&AdNetworkEvents::BannerAdLoadFailedEvent)) return;
    // Without this the earlier load would still fire and post a second result for a banner that
    // was replaced.
    Cancel(bannerTimer_);
    banner_ = BannerState::Loading;
    // A new load forgets an earlier HideBanner, but hiding during the load makes the banner arrive
    // hidden.
    bannerHidden_ = false;
    bannerSize_ = size;
    bannerPosition_ = position;
    Debug(std::string("banner loading: ") + SizeName(size) + " at " + PositionName(position));
    bannerTimer_ = Schedule(settings_.bannerLoadDelay, [this] {
        bannerTimer_ = 0;
        if (settings_.bannerFill) {
            banner_ = BannerState::Loaded;
            Debug("banner loaded");
            Raise([](AdNetworkEvents& e) { e.BannerAdLoadedEvent.Raise(); });
        } else {
            banner_ = BannerState::None;
            Debug("banner load failed");
            AdError error{settings_.bannerLoadFailCode, settings_.bannerLoadFailDescription};
            Raise([error](AdNetworkEvents& e) { e.BannerAdLoadFailedEvent.Raise(error); });
        }
    });
}

void AdNetworkSimulator::DisplayBanner()
{
    calls_.push_back("DisplayBanner");
    bannerHidden_ = false;
}

void AdNetworkSimulator::HideBanner()
{
    calls_.push_back("HideBanner");
    bannerHidden_ = true;
}

void AdNetworkSimulator::DestroyBanner()
{
    calls_.push_back("DestroyBanner");
    // A load cancelled here raises neither the loaded nor the failed event.
    Cancel(bannerTimer_);
    banner_ = BannerState::None;
    bannerHidden_ = false;
}

void AdNetworkSimulator::StartRewardedLoad()
{
    Cancel(rewardedTimer_);
    rewardedTimer_ = Schedule(settings_.rewardedVideoLoadDelay, [this] {
        rewardedTimer_ = 0;
        // Without fill the load ends with no event and no retry; the next Configure starts
        // another.
        if (!settings_.rewardedVideoFill || rewardedAvailable_) return;
        rewardedAvailable_ = true;
        Debug("rewarded video available");
        Raise([](AdNetworkEvents& e) { e.RewardedVideoAvailabilityChangedEvent.Raise(true); });
    });
}

bool AdNetworkSimulator::IsRewardedVideoAvailable()
{
    return initialized_ && rewardedAvailable_ && showing_ == Showing::None;
}

void AdNetworkSimulator::ShowRewardedVideo(const std::string& placementName)
{
    calls_.push_back("ShowRewardedVideo(" + placementName + ")");
    if (!RequireInitialized(&AdNetworkEvents::RewardedVideoAdShowFailedEvent)) return;
    if (!rewardedAvailable_ || showing_ != Showing::None) {
        Debug("no rewarded video to show");
        Raise([](AdNetworkEvents& e) {
            e.RewardedVideoAdShowFailedEvent.Raise(AdError{kNothingToShowCode, "Show Fail - No ads to show"});
        });
        return;
    }
    // The video stays available after this failure, so further shows fail the same way until the
    // settings change.
    if (settings_.rewardedVideoShowFails) {
        Debug("rewarded video failed to show");
        AdError error{settings_.rewardedVideoShowFailCode, settings_.rewardedVideoShowFailDescription};
        Raise([error](AdNetworkEvents& e) { e.RewardedVideoAdShowFailedEvent.Raise(error); });
        return;
    }
    rewardedAvailable_ = false;
    showing_ = Showing::RewardedVideo;
    // Name and reward are fixed at opening, so a Configure during the video does not alter them,
    // whereas whether the reward is granted is read at the close.
    placement_ = AdPlacement{placementName.empty() ? settings_.placementName : placementName, settings_.rewardName,
                             settings_.rewardAmount};
    Debug("rewarded video open: " + placement_.placementName);
    Raise([](AdNetworkEvents& e) { e.RewardedVideoAdOpenedEvent.Raise(); });
    Raise([](AdNetworkEvents& e) { e.RewardedVideoAvailabilityChangedEvent.Raise(false); });
    Raise([](AdNetworkEvents& e) { e.RewardedVideoAdStartedEvent.Raise(); });
    showTimer_ = Schedule(settings_.rewardedVideoShowTime, [this] {
        showTimer_ = 0;
        showing_ = Showing::None;
        const bool granted = settings_.rewardedVideoGrantsReward;
        // The posted event needs its own copy, as a later show may overwrite placement_ before
        // delivery.
        const AdPlacement placement = placement_;
        Debug(granted ? "rewarded video watched to the end" : "rewarded video closed before the reward");
        if (granted) {
            Raise([](AdNetworkEvents& e) { e.RewardedVideoAdEndedEvent.Raise(); });
            Raise([placement](AdNetworkEvents& e) { e.RewardedVideoAdRewardedEvent.Raise(placement); });
        }
        Raise([](AdNetworkEvents& e) { e.RewardedVideoAdClosedEvent.Raise(); });
        // With the default times, a video opened at 10 s closes at 25 s and the next is available
        // at 27 s.
        StartRewardedLoad();
    });
}

// Restarting a pending load begins its delay again: 1.5 s into a 2 s load, the same settings make
// the wait 3.5 s in all. During an open video nothing restarts, because its close starts the load.
void AdNetworkSimulator::Configure(const AdSimulationSettings& settings)
{
    settings_ = settings;
    configured_ = true;
    // A video still to come is loaded again under the new fill and delay.
    if (initialized_ && !rewardedAvailable_ && showing_ != Showing::RewardedVideo &&
        std::find(adUnits_.begin(), adUnits_.end(), kRewardedVideo) != adUnits_.end())
        StartRewardedLoad();
}

bool AdNetworkSimulator::LoadSettings(const std::string& resourcePath)
{
    // Missing settings are normal (the defaults apply); only a document that is there but wrong is an error.
    std::error_code ec;
    // With an error code passed, exists reports a failed check as false instead of throwing, so an
    // unreadable path counts as no document.
    if (!std::filesystem::exists(Application::DataPath() + "/resources/" + resourcePath + ".json", ec)) return false;
    // The cast gives null both for a failed load and for an asset of another type, so one check
    // covers the two.
    auto asset = std::dynamic_pointer_cast<AdSimulationSettings>(Asset::Load(resourcePath));
    if (!asset) {
        Log::Error("Ad network: resources/" + resourcePath +
                   ".json is not an AdSimulationSettings document; the simulation keeps its settings.");
        return false;
    }
    Configure(*asset);
    return true;
}

// Only posts events: the open ad keeps its timer and the banner stays loaded. A full-screen ad
// takes the tap before a banner that is also visible.
bool AdNetworkSimulator::SimulateClick()
{
    if (showing_ == Showing::Interstitial) {
        Raise([](AdNetworkEvents& e) { e.InterstitialAdClickedEvent.Raise(); });
        return true;
    }
    if (showing_ == Showing::RewardedVideo) {
        const AdPlacement placement = placement_;
        Raise([placement](AdNetworkEvents& e) { e.RewardedVideoAdClickedEvent.Raise(placement); });
        return true;
    }
    if (IsBannerVisible()) {
        Raise([](AdNetworkEvents& e) { e.BannerAdClickedEvent.Raise(); });
        Raise([](AdNetworkEvents& e) { e.BannerAdScreenPresentedEvent.Raise(); });
        Raise([](AdNetworkEvents& e) { e.BannerAdLeftApplicationEvent.Raise(); });
        Raise([](AdNetworkEvents& e) { e.BannerAdScreenDismissedEvent.Raise(); });
        return true;
    }
    return false;
}

}  // namespace engine
