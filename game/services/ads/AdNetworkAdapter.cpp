/*
 * Wraps the ad network's client: loads interstitials and one banner, plays rewarded videos, and
 * turns network events into state changes, retries and log lines. Awake resets the banner state,
 * initialises the client, subscribes to its events and starts the first loads. Load events then
 * set the loaded flag or schedule a retry, which Update starts once its time has come. Banner
 * visibility rests on static members: the banner must be wanted, loaded with the stored options
 * and free of lock holders. Operations look the client up afresh and, when it is null, do no more
 * than bookkeeping and logging.
 */
#include "game/services/ads/AdNetworkAdapter.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdNetworkClient.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/RunOnceFlags.h"

namespace {
std::string BoolText(bool value)
{
    return value ? "True" : "False";
}

// The caller passes the label because the events' log lines space it differently. With "code: ",
// error 7 and the text "no fill" this gives "code: 7, description : no fill".
std::string ErrorText(const engine::AdError& error, const char* codeLabel)
{
    return codeLabel + std::to_string(error.code) + ", description : " + error.description;
}
}  // namespace

engine::AdNetworkClient* AdNetworkAdapter::Client()
{
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    return platform ? &platform->GetAds() : nullptr;
}

AdNetworkAdapter* AdNetworkAdapter::Instance()
{
    return RunOnceFlags::FindOrCreateOnce(m_instance, kTemplateName, true);
}

bool AdNetworkAdapter::IsRewardAdReady()
{
    // Called for its side effect: it may create the adapter, whose Awake initialises the network
    // before the client is asked.
    Instance();
    engine::AdNetworkClient* client = Client();
    return client && client->IsRewardedVideoAvailable();
}

bool AdNetworkAdapter::IsInterstitialAdReady()
{
    Instance();
    engine::AdNetworkClient* client = Client();
    return client && client->IsInterstitialReady();
}

bool AdNetworkAdapter::IsBannerAdReady(const BannerShowOptions& options)
{
    Instance();
    // The loaded flag alone is not enough: it belongs to the stored options, so a request for
    // another position or size counts as not ready.
    return preBannerShowOptions == options && bannerLoaded;
}

void AdNetworkAdapter::DropGoneHolders()
{
    while (!lockBannerItems.empty() && !lockBannerItems.front()) lockBannerItems.erase(lockBannerItems.begin());
    // A holder destroyed without calling UnLockBanner would otherwise keep the banner hidden for
    // good.
    std::erase_if(lockBannerItems, [](const engine::Ref<engine::GameObject>& item) { return !item; });
}

bool AdNetworkAdapter::HasLockByItems()
{
    DropGoneHolders();
    return !lockBannerItems.empty();
}

bool AdNetworkAdapter::IsInShowingBanner()
{
    return isBannerWantShowNow && IsBannerAdReady() && !HasLockByItems();
}

bool AdNetworkAdapter::IsWaitingLoadingBanner()
{
    return isBannerWantShowNow && !IsBannerAdReady() && !HasLockByItems();
}

bool AdNetworkAdapter::IsWaitingBySpecialItem(const engine::GameObject* item)
{
    // Counts the entries as they stand; gone holders stay in the list until HasLockByItems drops
    // them.
    return isBannerWantShowNow && lockBannerItems.size() == 1 && lockBannerItems.front().Get() == item;
}

std::string AdNetworkAdapter::GetOptionsInfo(const BannerShowOptions& options)
{
    return std::string(BannerPositionName(options.Position)) + "," + BannerSizeName(options.Size);
}

// The banner state is static and outlives any one adapter object, so Awake calls this to keep an
// earlier adapter's values out of a new one.
void AdNetworkAdapter::ResetBannerState()
{
    isBannerWantShowNow = false;
    bannerLoaded = false;
    preBannerShowOptions = {};
    lockBannerItems.clear();
}

void AdNetworkAdapter::Awake()
{
    // m_instance may already point at this object, which does not make it a second adapter; a
    // different live adapter does.
    const bool second = inited || (m_instance && m_instance.Get() != this);
    if (second) {
        engine::Destroy(GetGameObject());
    } else {
        wSingleton<AdNetworkAdapter>::Awake();
        inited = true;
        RunOnceFlags::Claim(kTemplateName);
        GetGameObject()->SetName(kTemplateName);
        engine::DontDestroyOnLoad(GetGameObject());
        ResetBannerState();
        if (engine::AdNetworkClient* client = Client()) {
            client->SetClientSideCallbacks(true);
            (void)client->AdvertiserId();
            Append(client->VersionText());
            Append("Init ad network");
            client->Initialize(appKey, {engine::AdNetworkClient::kRewardedVideo, engine::AdNetworkClient::kInterstitial,
                                        engine::AdNetworkClient::kBanner});
            Subscribe(*client);
            if (showDebugLog) client->SetMediationDebugLogging(true);
        } else {
            engine::Log::Error("AdNetworkAdapter: no ad network client");
        }
    }
    // With the state just reset no banner is wanted, so FetchBannerAd preloads one with the
    // default options and leaves it hidden.
    FetchIntrstitialAd();
    FetchBannerAd();
}

// Remembers which client was subscribed to and stores one undo function per event. Those functions
// refer to the client's own signals, so they may run only while that client exists; OnDestroy
// checks this.
void AdNetworkAdapter::Subscribe(engine::AdNetworkClient& client)
{
    subscribedTo = &client;
    engine::AdNetworkEvents& events = client.Events();
    engine::Ref<AdNetworkAdapter> self(this);
    // Each handler reaches the adapter through its handle, so a late event after teardown does nothing.
    auto on = [&](auto& signal, auto handler) {
        const int id = signal.Subscribe([self, handler](const auto&... args) {
            if (AdNetworkAdapter* adapter = self.Get()) handler(*adapter, args...);
        });
        unsubscribers.push_back([&signal, id]() { signal.Unsubscribe(id); });
    };
    using A = AdNetworkAdapter;
    on(events.BannerAdLoadedEvent, [](A& a) {
        a.Append("BannerAdLoadedEvent:" + GetOptionsInfo(preBannerShowOptions));
        bannerLoaded = true;
        a.bannerBackoff = 0.0;
        a.bannerDueAt = -1.0;
        // A lock may have been taken while the banner was loading, so the hide is repeated now
        // that there is a banner to hide.
        if (HasLockByItems())
            if (engine::AdNetworkClient* c = Client()) c->HideBanner();
    });
    on(events.BannerAdLoadFailedEvent, [](A& a, const engine::AdError& e) {
        a.Append("BannerAdLoadFailedEvent, " + ErrorText(e, "code: "));
        bannerLoaded = false;
        // The flag is read at each failure, so switching it off stops further scheduling but
        // leaves a retry that is already due in place.
        if (a.autoRefetchWhileFetchFail) a.ScheduleRefetch(a.bannerBackoff, a.bannerDueAt);
    });
    on(events.BannerAdClickedEvent, [](A& a) { a.Append("BannerAdClickedEvent"); });
    on(events.BannerAdScreenPresentedEvent, [](A& a) { a.Append("BannerAdScreenPresentedEvent"); });
    on(events.BannerAdScreenDismissedEvent, [](A& a) { a.Append("BannerAdScreenDismissedEvent"); });
    on(events.BannerAdLeftApplicationEvent, [](A& a) { a.Append("BannerAdLeftApplicationEvent"); });
    on(events.InterstitialAdReadyEvent, [](A& a) {
        a.Append("InterstitialAdReadyEvent");
        a.interstitialBackoff = 0.0;
        a.interstitialDueAt = -1.0;
    });
    on(events.InterstitialAdShowSucceededEvent, [](A& a) { a.Append("InterstitialAdShowSucceededEvent"); });
    on(events.InterstitialAdShowFailedEvent, [](A& a, const engine::AdError& e) {
        a.Append("InterstitialAdShowFailEvent, " + ErrorText(e, "code :  "));
        // A failed show asks for a new interstitial at once; only failed loads go through the
        // growing wait.
        a.FetchIntrstitialAd();
    });
    on(events.InterstitialAdClickedEvent, [](A& a) { a.Append("InterstitialAdClickedEvent"); });
    on(events.InterstitialAdLoadFailedEvent, [](A& a, const engine::AdError& e) {
        a.Append("InterstitialAdLoadFailedEvent, " + ErrorText(e, "code: "));
        if (a.autoRefetchWhileFetchFail) a.ScheduleRefetch(a.interstitialBackoff, a.interstitialDueAt);
    });
    on(events.InterstitialAdOpenedEvent, [](A& a) { a.Append("InterstitialAdOpenedEvent"); });
    on(events.InterstitialAdClosedEvent, [](A& a) {
        a.Append("InterstitialAdClosedEvent");
        // The interstitial has been used up, so the next one is loaded now to be ready for the
        // next ShowInterstitialAds.
        a.FetchIntrstitialAd();
    });
    on(events.InterstitialAdRewardedEvent, [](A& a) { a.Append("InterstitialAdRewardedEvent"); });
    on(events.RewardedVideoAdRewardedEvent, [](A& a, const engine::AdPlacement& p) {
        a.Append("RewardedVideoAdRewardedEvent, amount = " + std::to_string(p.rewardAmount) +
                 " name = " + p.rewardName);
        // This event alone pays the reward. Opening, ending or closing the video is just logged,
        // so a video closed without a reward leaves the callback stored.
        a.CompleteRewardVideo();
    });
    on(events.RewardedVideoAdShowFailedEvent,
       [](A& a, const engine::AdError& e) { a.Append("RewardedVideoAdShowFailedEvent, " + ErrorText(e, "code :  ")); });
    on(events.RewardedVideoAdClickedEvent,
       [](A& a, const engine::AdPlacement& p) { a.Append("RewardedVideoAdClickedEvent, name = " + p.rewardName); });
    on(events.RewardedVideoAdOpenedEvent, [](A& a) { a.Append("RewardedVideoAdOpenedEvent"); });
    on(events.RewardedVideoAdClosedEvent, [](A& a) { a.Append("RewardedVideoAdClosedEvent"); });
    on(events.RewardedVideoAvailabilityChangedEvent,
       [](A& a, bool available) { a.Append("RewardedVideoAvailabilityChangedEvent, value = " + BoolText(available)); });
    on(events.RewardedVideoAdStartedEvent, [](A& a) { a.Append("RewardedVideoAdStartedEvent"); });
    on(events.RewardedVideoAdEndedEvent, [](A& a) { a.Append("RewardedVideoAdEndedEvent"); });
}

// A failed load is tried again after a wait that doubles each time, so an offline device does not
// spin on loads; a successful load resets the wait.
void AdNetworkAdapter::ScheduleRefetch(double& backoff, double& dueAt)
{
    // Successive failures wait 2, 4, 8, 16, 32 and 64 seconds, then 120, because 128 is over the
    // limit; after that the wait stays at 120.
    backoff = backoff <= 0.0 ? kFirstRefetchDelay : std::min(backoff * 2.0, kMaxRefetchDelay);
    dueAt = engine::Time::RealtimeSinceStartupAsDouble() + backoff;
}

// Starts the retries set by ScheduleRefetch. A negative due time means that none is pending.
void AdNetworkAdapter::Update()
{
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    if (interstitialDueAt >= 0.0 && now >= interstitialDueAt) {
        // Cleared before the load, so a failure reported during the call can set a new due time
        // without having it wiped here.
        interstitialDueAt = -1.0;
        FetchIntrstitialAd();
    }
    if (bannerDueAt >= 0.0 && now >= bannerDueAt) {
        bannerDueAt = -1.0;
        FetchBannerAd();
    }
}

// A second adapter that Awake destroyed never subscribed, so its list is empty and the live
// adapter's subscriptions stay untouched.
void AdNetworkAdapter::OnDestroy()
{
    // A replaced client took its signals with it.
    if (subscribedTo && subscribedTo == Client())
        for (auto& unsubscribe : unsubscribers) unsubscribe();
    unsubscribers.clear();
}

void AdNetworkAdapter::OnApplicationPause(bool paused)
{
    // Only the live adapter forwards the pause, so a second one awaiting destruction does not
    // report it to the client again.
    if (m_instance.Get() != this) return;
    Append("OnApplicationPause : " + BoolText(paused));
    if (engine::AdNetworkClient* client = Client()) client->SetApplicationPaused(paused);
}

// With showDebugLog off the line reaches neither the log nor the listeners.
void AdNetworkAdapter::Append(const std::string& str)
{
    if (!showDebugLog) return;
    char time[32];
    // %g keeps six significant digits: 12.5 prints as "12.5", while 1234567 prints as
    // "1.23457e+06".
    std::snprintf(time, sizeof time, "%g", engine::Time::RealtimeSinceStartup());
    const std::string line = std::string(kTemplateName) + "." + str + " --> Time:" + time;
    engine::Log::Info(line, this);
    // A listener must not add to or remove from additionLogInfo while it runs, as that would
    // invalidate this loop.
    for (const auto& listener : additionLogInfo)
        if (listener) listener(line);
}

void AdNetworkAdapter::ApplyDebugLogging()
{
    if (engine::AdNetworkClient* client = Client()) client->SetMediationDebugLogging(showDebugLog);
}

void AdNetworkAdapter::validateIntegration()
{
    Append("validateIntegration");
    if (engine::AdNetworkClient* client = Client()) client->ValidateIntegration();
}

void AdNetworkAdapter::FetchAds()
{
    FetchIntrstitialAd();
    FetchBannerAd();
}

void AdNetworkAdapter::FetchIntrstitialAd()
{
    Append("Fetch IntrstitialAd");
    if (engine::AdNetworkClient* client = Client()) client->LoadInterstitial();
}

void AdNetworkAdapter::FetchBannerAd()
{
    Append("Fetch FetchBannerAd");
    if (IsBannerAdReady()) return;
    // ShowBannerAd is what starts a load, but it also marks the banner as wanted. The earlier wish
    // is saved first so that a background load can be hidden again.
    const bool wanted = isBannerWantShowNow;
    ShowBannerAd();
    if (!wanted) HideBannerAd();
}

void AdNetworkAdapter::LoadBanner(const BannerShowOptions& options, bool hide)
{
    ShowBannerAd(options);
    if (hide) HideBannerAd();
}

// Either displays the loaded banner or replaces it. If Top/SmartBanner is loaded, asking for it
// again just displays it, while asking for Bottom/SmartBanner destroys it and loads a new one.
void AdNetworkAdapter::ShowBannerAd(const BannerShowOptions& requested)
{
    const BannerShowOptions options = requested;  // the caller may pass the stored record itself
    isBannerWantShowNow = true;
    Append("Show Banner Ad:" + GetOptionsInfo(options));
    engine::AdNetworkClient* client = Client();
    if (bannerLoaded && options == preBannerShowOptions) {
        if (client) client->DisplayBanner();
    } else {
        // Logged before the stored options are overwritten, so the line can show both the old and
        // the new request.
        Append("DestroyBannerAd To Reload:Banner Loaded " + BoolText(bannerLoaded) + " --> PreOption :" +
               GetOptionsInfo(preBannerShowOptions) + " --> now Option " + GetOptionsInfo(options));
        // Stored before the load starts, because the loaded event carries no options and its
        // handler takes them from here.
        preBannerShowOptions = options;
        if (client) {
            client->DestroyBanner();
            client->LoadBanner(options.Size == PromotSystem::PromotBannerType::SmartBanner
                                   ? engine::AdBannerSize::Smart
                                   : engine::AdBannerSize::Banner,
                               options.Position);
        }
    }
    // A lock outranks the request: the banner stays wanted but hidden, and UnLockBanner shows it
    // later.
    if (HasLockByItems() && client) client->HideBanner();
}

void AdNetworkAdapter::HideBannerAd()
{
    // bannerLoaded is left alone, so a later show with the same options needs no new load.
    isBannerWantShowNow = false;
    Append("HideBannerAd:");
    if (engine::AdNetworkClient* client = Client()) client->HideBanner();
}

// The stored options survive, so ShowBannerAd without arguments later reloads the same kind of
// banner.
void AdNetworkAdapter::DestroyBannerAd()
{
    Append("DestroyBannerAd:");
    isBannerWantShowNow = false;
    bannerLoaded = false;
    if (engine::AdNetworkClient* client = Client()) client->DestroyBanner();
}

// Locks are not counted per item: locking twice adds one entry, and a single UnLockBanner releases
// it. The wish to show the banner is kept meanwhile.
void AdNetworkAdapter::LockBanner(engine::GameObject* item)
{
    if (!item) return;
    for (const auto& holder : lockBannerItems)
        if (holder.Get() == item) return;
    if (engine::AdNetworkClient* client = Client()) client->HideBanner();
    lockBannerItems.emplace_back(item);
}

void AdNetworkAdapter::UnLockBanner(engine::GameObject* item)
{
    auto it = std::find_if(lockBannerItems.begin(), lockBannerItems.end(),
                           [item](const engine::Ref<engine::GameObject>& holder) { return holder.Get() == item; });
    // Null is refused even when the search found something, since the handle of a gone holder also
    // yields null.
    if (!item || it == lockBannerItems.end()) return;
    lockBannerItems.erase(it);
    // With holders A and B, releasing A changes nothing on screen; releasing B empties the list
    // and brings a wanted banner back.
    if (isBannerWantShowNow && lockBannerItems.empty()) ShowBannerAd();
}

// When nothing is ready this call shows nothing and only starts a load; the caller has to ask
// again later.
void AdNetworkAdapter::ShowInterstitialAds()
{
    Append("ShowInterstitialAds");
    engine::AdNetworkClient* client = Client();
    if (!client) return;
    if (client->IsInterstitialReady())
        client->ShowInterstitial();
    else
        FetchIntrstitialAd();
}

void AdNetworkAdapter::ShowInterstitialHouseAd()
{
    Append("ShowInterstitialHouseAd");
}

void AdNetworkAdapter::ShowRewardAd(std::function<void()> rewardCallback)
{
    // Stored before availability is known, so the callback stays in place even when no video
    // starts, until a reward runs it or another call replaces it.
    rewardVideoCompleteCallBack = std::move(rewardCallback);
    engine::AdNetworkClient* client = Client();
    const bool available = client && client->IsRewardedVideoAvailable();
    Append("ShowRewardVideo : " + BoolText(available));
    if (available) client->ShowRewardedVideo();
}

void AdNetworkAdapter::CompleteRewardVideo()
{
    Append("ShowRewardVideo : Complete  ");
    if (!rewardVideoCompleteCallBack) return;
    // Moved out and cleared before the call, so the callback may itself call ShowRewardAd and
    // store a new one that is not wiped afterwards. The explicit null is needed because a
    // moved-from std::function has an unspecified state.
    std::function<void()> callback = std::move(rewardVideoCompleteCallBack);
    rewardVideoCompleteCallBack = nullptr;
    callback();
}

void AdNetworkAdapter::Reflect(engine::TypeBuilder<AdNetworkAdapter>& t)
{
    t.Field("appKey", &AdNetworkAdapter::appKey);
    t.Field("showDebugLog", &AdNetworkAdapter::showDebugLog);
    t.Field("autoRefetchWhileFetchFail", &AdNetworkAdapter::autoRefetchWhileFetchFail);
    t.Method("FetchAds", &AdNetworkAdapter::FetchAds);
    t.Method("validateIntegration", &AdNetworkAdapter::validateIntegration);
}
