/*
 * Routes ad requests between the ad network, reached through AdNetworkAdapter, and the house
 * promotion system, and opens the game's rating, publisher and social pages. The isAdmob switches
 * stop interstitial and banner requests before they reach either service. Interstitials are chosen
 * at the moment of the request, whereas the house banner is reconciled on every Update from the
 * adapter's state and the forcing slot registered by SDKBannerAdComponent. Both services are
 * looked up anew for each operation and may be absent, so results are checked before use.
 */
#include "game/services/ads/SDKManager.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Resources.h"
#include "game/core/RunOnceFlags.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/services/ads/AdNetworkAdapter.h"
#include "game/services/ads/SDKBannerAdComponent.h"
#include "game/services/ads/SDKComponent.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "game/services/analytics/FirebaseSington.h"

namespace {
constexpr const char* kName = "SDKManager";

std::string BoolText(bool value)
{
    return value ? "True" : "False";
}
std::string TimeText()
{
    return std::to_string(engine::Time::GetTime());
}
}  // namespace

const char* InterstitialAdsTypeName(SDKManager::InterstitialAdsType type)
{
    switch (type) {
        case SDKManager::InterstitialAdsType::InterstitialHouseAd:
            return "InterstitialHouseAd";
        case SDKManager::InterstitialAdsType::InterstitialAd:
            return "InterstitialAd";
        case SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd:
            return "FullScreenInterstitialHouseAd";
    }
    // Reached only for a value outside the enum, which is then logged as the network type.
    return "InterstitialAd";
}

SDKManager* SDKManager::Instance()
{
    // Uses the same name that Awake claims, so lookup and start-up refer to one run-once entry.
    // Callers must be ready for null.
    return RunOnceFlags::FindOrCreateOnce(m_instance, kName);
}

void SDKManager::Awake()
{
    wSingleton<SDKManager>::Awake();
    // The base call settles which instance is current. A duplicate has to stop here, before it
    // could persist across scenes or reset the run's banner state.
    if (m_instance.Get() != this) return;
    RunOnceFlags::Claim(kName);
    engine::DontDestroyOnLoad(GetGameObject());
    // Clears the flag shared by the banner slots, so the first request of the new run loads a
    // banner instead of trying to show one.
    SDKBannerAdComponent::ResetRun();
    // These calls are made for their effect: they bring the services up now, not at the first ad
    // request.
    FirebaseSington::Sington();
    AdNetworkAdapter::Instance();
    PromotSystem::PromotSystemManagers::Instance();
    // The lookup by name prevents a second object when one is already in the scene.
    if (!engine::GameObject::Find("AppVersionAction")) {
        engine::GameObject* versionAction = engine::GameObject::Create("AppVersionAction");
        // The once-per-version runner belongs to the start-up room; attach it by name so this room
        // does not depend on it, and leave a bare object where it is not registered.
        if (engine::Engine::Current() && engine::Engine::Current()->Types().Find("AppVersionAction"))
            versionAction->AddComponent("AppVersionAction");
    }
}

// Tries the ad kinds in a fixed order and stops at the first that is ready: network interstitial,
// more-games page, house interstitial, full-screen house interstitial and, where allowed, a
// rewarded video. If none is ready, nothing is shown. For example, with only the two house
// interstitials ready, the ordinary one is used.
void SDKManager::ShowInterstitialAdByCheckAllAdTypes(bool ignoreMoreGameList, const std::string& menuAnalyticsName,
                                                     bool allowUseRewardAdForInterstitial)
{
    engine::Log::Info("ShowInterstitialAdByCheckAllAdTypes : ignoreMoreGameList " + BoolText(ignoreMoreGameList) +
                      ", menu \"" + menuAnalyticsName + "\", allowUseRewardAdForInterstitial " +
                      BoolText(allowUseRewardAdForInterstitial));
    SDKManager* facade = Instance();
    if (IsInterstitialAdReady()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "interstitial popup times {0}");
        // False keeps the type chosen here; true would let DetectTargetAdType replace it, partly
        // at random.
        if (facade) facade->ShowInterstitialAds(InterstitialAdsType::InterstitialAd, false);
        return;
    }
    if (!ignoreMoreGameList) {
        // Existing avoids building the page just to learn that it has nothing to show.
        PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Existing();
        if (list && list->readyToShow()) {
            AnalyticsEvent::LogEventCount(menuAnalyticsName, "house-ad page popup times {0}");
            list->ShowAndCheckRightNow(nullptr, nullptr);
            return;
        }
    }
    if (IsInterstitialHouseAdReady()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "house interstitial popup times {0}");
        if (facade) facade->ShowInterstitialAds(InterstitialAdsType::InterstitialHouseAd, false);
        return;
    }
    if (IsFullScreenInterstitialHouseAdReady()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "house interstitial popup times {0}");
        if (facade) facade->ShowInterstitialAds(InterstitialAdsType::FullScreenInterstitialHouseAd, false);
        return;
    }
    // The interstitial switch is tested here because WatchRewardAd does not look at it.
    if (facade && facade->isAdmobInterstitialOpen && allowUseRewardAdForInterstitial && IsRewardAdReady()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "reward interstitial popup times {0}");
        // No component is waiting for a reward when the video merely stands in for an
        // interstitial.
        facade->WatchRewardAd(nullptr);
    }
}

void SDKManager::ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType)
{
    engine::Log::Info("ShowInterstitialAds : " + BoolText(isAdmobInterstitialOpen) +
                          " --> ad type :" + InterstitialAdsTypeName(adType) +
                          ", interstital Ad State: " + BoolText(IsInterstitialAdReady()) +
                          ", autoDetectAdStateAndChangeType:" + BoolText(autoDetectAdStateAndChangeType) +
                          ", --> Time : " + TimeText(),
                      this);
    // The switch covers house ads as well as network ones. The log comes first, so blocked
    // requests also leave a trace.
    if (!isAdmobInterstitialOpen) return;
    // Detection may replace the requested type, so it has to run before the switch statement.
    if (autoDetectAdStateAndChangeType) adType = DetectTargetAdType(adType);
    PromotSystem::PromotSystemManagers* promotion = nullptr;
    switch (adType) {
        case InterstitialAdsType::InterstitialAd:
            if (AdNetworkAdapter* adapter = AdNetworkAdapter::Instance()) adapter->ShowInterstitialAds();
            break;
        case InterstitialAdsType::InterstitialHouseAd:
            promotion = PromotSystem::PromotSystemManagers::Instance();
            // House ads also need promotion to be enabled; otherwise the request ends without a
            // substitute.
            if (promotion && promotion->enablePromot()) promotion->ShowInterstitialAds();
            break;
        case InterstitialAdsType::FullScreenInterstitialHouseAd:
            promotion = PromotSystem::PromotSystemManagers::Instance();
            if (promotion && promotion->enablePromot()) promotion->ShowFullScreenInterstitialAds();
            break;
    }
}

// Picks the type to show in two steps. First, a requested type that is not ready gives way to the
// first ready alternative, or stays as it is when there is none. Second, if the result is a house
// type, a random draw may swap it for the other house type, provided that one is ready. A network
// result is never swapped.
SDKManager::InterstitialAdsType SDKManager::DetectTargetAdType(InterstitialAdsType sourceAdType)
{
    // Readiness is sampled once, so the choice and the log line below describe the same state.
    const bool network = IsInterstitialAdReady();
    const bool house = IsInterstitialHouseAdReady();
    const bool full = IsFullScreenInterstitialHouseAdReady();
    auto ready = [&](InterstitialAdsType type) {
        switch (type) {
            case InterstitialAdsType::InterstitialAd:
                return network;
            case InterstitialAdsType::InterstitialHouseAd:
                return house;
            case InterstitialAdsType::FullScreenInterstitialHouseAd:
                return full;
        }
        return false;
    };
    using T = InterstitialAdsType;
    T result = sourceAdType;
    if (!ready(sourceAdType)) {
        // This default order serves a network request. A house request tries the other house type
        // first and the network last.
        T order[2] = {T::InterstitialHouseAd, T::FullScreenInterstitialHouseAd};
        if (sourceAdType == T::InterstitialHouseAd)
            order[0] = T::FullScreenInterstitialHouseAd, order[1] = T::InterstitialAd;
        if (sourceAdType == T::FullScreenInterstitialHouseAd)
            order[0] = T::InterstitialHouseAd, order[1] = T::InterstitialAd;
        for (T candidate : order)
            if (ready(candidate)) {
                result = candidate;
                break;
            }
    }
    if (result != T::InterstitialAd) {
        const T other = result == T::InterstitialHouseAd ? T::FullScreenInterstitialHouseAd : T::InterstitialHouseAd;
        // The draw covers 0 to 99 and 51 of those values pass, so the swap happens about 51% of
        // the time. If the network ad was requested but is not ready and both house types are, the
        // first step gives InterstitialHouseAd; a draw of 50 then changes it to full screen, while
        // 51 keeps it.
        if (std::uniform_int_distribution<int>(0, 99)(draws) <= 50 && ready(other)) result = other;
    }
    engine::Log::Info("DetectTargetAdType: Ad State " + BoolText(network) + ", " + BoolText(house) + ", " +
                          BoolText(full) + ", SourceType" + InterstitialAdsTypeName(sourceAdType) + ", TargetType " +
                          InterstitialAdsTypeName(result) + " -- -> Time : " + TimeText(),
                      this);
    return result;
}

bool SDKManager::IsInterstitialAdReady()
{
    return AdNetworkAdapter::IsInterstitialAdReady();
}

bool SDKManager::IsInterstitialHouseAdReady()
{
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    return promotion && promotion->IsPromotInterstitialReady();
}

bool SDKManager::IsFullScreenInterstitialHouseAdReady()
{
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    return promotion && promotion->IsFullScreenInterstitialReady();
}

bool SDKManager::IsRewardAdReady()
{
    return AdNetworkAdapter::IsRewardAdReady();
}

// The splash page and the ordinary game list load separately, so each dialog type asks its own
// source. The splash check does not create the page.
bool SDKManager::CheckMoreGameHadLoadPromot(MoreGameDialogType dialogType)
{
    if (dialogType == MoreGameDialogType::SplashMoreGameList) {
        PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Existing();
        return list && list->readyToShow();
    }
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    return promotion && promotion->hasLoadPromotGameList();
}

void SDKManager::WatchRewardAd(SDKComponent* target)
{
    // Stored before the video is requested because the completion callback reads it. There is a
    // single slot, so a later call replaces the target of an earlier one.
    rewardResultMessTarget = target;
    AdNetworkAdapter* adapter = AdNetworkAdapter::Instance();
    if (!adapter) return;
    // The video can finish after this facade is gone, so the callback resolves a reference first.
    engine::Ref<SDKManager> self(this);
    adapter->ShowRewardAd([self]() {
        if (SDKManager* facade = self.Get()) facade->WatchRewardAdComplete();
    });
}

void SDKManager::WatchRewardAdComplete()
{
    // The target is looked up on completion, not captured at the request, so a component that no
    // longer resolves is logged instead of called.
    SDKComponent* target = rewardResultMessTarget.Get();
    if (!target) {
        engine::Log::Error("Null Error rewardResultMessTarget" + TimeText(), this);
        return;
    }
    target->OnRewardAdCompleted();
}

void SDKManager::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod)
{
    // An empty keyword means the tap is not counted; the page still opens.
    if (!keyWrod.empty()) AnalyticsEvent::LogEventCount(keyWrod + " tap times {0}");
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    // Without a loaded game list there is nothing to present, so the publisher page takes its
    // place whatever dialog type was requested.
    if (publisherPageFlag || !promotion || !promotion->hasLoadPromotGameList())
        GoToPublisherPage();
    else
        OpenGameList(dialogType);
}

namespace {

// The component of `templateName` made under `parent`, or a bare one on it.
template <class T>
T& LinksOf(engine::Ref<T>& slot, const char* templateName, engine::GameObject* parent)
{
    // The first successful call fills the slot, and later calls return the same component without
    // searching again.
    if (slot) return *slot.Get();
    engine::GameObject* made =
        engine::Resources::Exists(templateName) ? engine::Resources::Instantiate(templateName) : nullptr;
    T* links = made ? made->GetComponentInChildren<T>(true) : nullptr;
    if (!links) {
        // The instance lacks the wanted component, so it is removed before a bare object of the
        // same name replaces it.
        if (made) engine::Destroy(made);
        engine::Log::Warning(std::string("Links template ") + templateName + " missing; its links are empty");
        made = engine::GameObject::Create(templateName);
        links = made->AddComponent<T>();
    }
    // The parent is the facade's object, which is kept across scene loads, so the links stay alive
    // with it.
    made->GetTransform()->SetParent(parent->GetTransform());
    slot = links;
    return *links;
}

}  // namespace

PublisherInfos& SDKManager::Publisher() const
{
    return LinksOf(publisherInfos_, "Brimvale_PublisherInfos", GetGameObject());
}

AppInfos& SDKManager::App() const
{
    return LinksOf(appInfos_, "AppInfos", GetGameObject());
}

void SDKManager::GoToPublisherPage()
{
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    // The promotion system's page is preferred, but only while promotion is enabled and has
    // supplied an account address; otherwise the built-in publisher links are used.
    if (promotion && promotion->enablePromot() && !promotion->accountUrl().empty()) {
        promotion->OpenPromotMoreGames(true);
        return;
    }
    Publisher().GoToPublisherPage();
}

void SDKManager::OpenGameList(MoreGameDialogType moreGameDialogType)
{
    engine::Log::Info("OpenGameList", this);
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    if (!promotion || !promotion->enablePromot()) return;
    if (moreGameDialogType == MoreGameDialogType::SplashMoreGameList) {
        // The page keeps the callback that leads to the publisher page, so it holds a reference
        // that may have expired by the time it runs.
        engine::Ref<SDKManager> self(this);
        if (PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Instance())
            list->ShowAndCheck(
                nullptr,
                [self]() {
                    if (SDKManager* facade = self.Get()) facade->GoToPublisherPage();
                },
                false);
        return;
    }
    promotion->OpenPromotMoreGames(false);
}

bool SDKManager::GetPreLoadInterstitialAdsInfo(std::string&, std::string&) const
{
    return false;
}

void SDKManager::FreashSDKComponents()
{
    // Inactive and disabled components are passed over, so a hidden banner slot is not made to
    // load. An active slot responds by loading or closing according to isAdmobBannerOpen.
    for (SDKComponent* component : engine::FindObjectsOfType<SDKComponent>())
        if (component->IsActiveAndEnabled()) component->FreashData();
}

void SDKManager::OpenTwitter()
{
    AnalyticsEvent::LogEventName("OpenTwitterWebsite");
    Publisher().OpenTwitterWebsite();
}

void SDKManager::OpenFacebook()
{
    AnalyticsEvent::LogEventName("OpenFacebookWebsite");
    Publisher().OpenFacebookWebsite();
}

void SDKManager::ShowGameRatePage()
{
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    if (promotion && !promotion->gameUrl().empty()) {
        // Rating prompts are switched off here because this route bypasses App's own rating page.
        App().SetRatemeDisabled(true);
        promotion->OpenGameMarketPage();
        return;
    }
    App().ShowGameRatePage();
}

std::string SDKManager::GetGameMarketUrl() const
{
    // Follows the same preference as ShowGameRatePage, so the address returned belongs to the page
    // the player would be sent to.
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    if (promotion && !promotion->gameUrl().empty()) return promotion->gameUrl();
    return App().GetGameMarketUrl();
}

// ---------------------------------------------------------------------- banners

void SDKManager::LoadBannerAd(const BannerShowOptions& options, bool hide)
{
    engine::Log::Info(
        "LoadBannerAd : " + BoolText(isAdmobBannerOpen) + " --> Hide : " + BoolText(hide) + " --> Time :" + TimeText(),
        this);
    // While banners are off, even a hidden preload is dropped, including the one a closing slot
    // requests.
    if (!isAdmobBannerOpen) return;
    if (AdNetworkAdapter* adapter = AdNetworkAdapter::Instance()) adapter->LoadBanner(options, hide);
}

void SDKManager::LoadBannerAd(bool hide)
{
    // Repeats the position and size the adapter last remembered, for callers that have no options
    // of their own.
    const BannerShowOptions stored{AdNetworkAdapter::preBannerPosition(), AdNetworkAdapter::preBannerSize()};
    LoadBannerAd(stored, hide);
}

void SDKManager::ShowBannerAd(const BannerShowOptions& options)
{
    engine::Log::Info("ShowBanner : " + BoolText(isAdmobBannerOpen) + "--> Time :" + TimeText(), this);
    if (!isAdmobBannerOpen) return;
    if (AdNetworkAdapter* adapter = AdNetworkAdapter::Instance()) adapter->ShowBannerAd(options);
}

void SDKManager::ShowBannerAd()
{
    ShowBannerAd(BannerShowOptions{AdNetworkAdapter::preBannerPosition(), AdNetworkAdapter::preBannerSize()});
}

void SDKManager::HideBannerAd()
{
    engine::Log::Info("HideBannerAd : --> Time :" + TimeText(), this);
    // Hiding ignores isAdmobBannerOpen, so a banner can still be taken down after the switch goes
    // off. With no adapter there is nothing to hide, and none is created.
    if (AdNetworkAdapter* adapter = AdNetworkAdapter::Existing()) adapter->HideBannerAd();
}

void SDKManager::DestroyBannerAd()
{
    engine::Log::Info("DestroyBannerAd : --> Time :" + TimeText(), this);
    if (AdNetworkAdapter* adapter = AdNetworkAdapter::Instance()) adapter->DestroyBannerAd();
}

bool SDKManager::IsBannerAdReady(const BannerShowOptions& options)
{
    return AdNetworkAdapter::IsBannerAdReady(options);
}

bool SDKManager::IsBannerAdReady()
{
    return AdNetworkAdapter::IsBannerAdReady();
}

namespace {
std::string SlotLog(const char* what, const SDKBannerAdComponent* target, const engine::GameObject* special)
{
    return std::string(what) + PromotBannerOptionName(target->promotBannerOption) + " --> Pre Special" +
           (special ? special->GetName() : std::string(" null")) + " --> Time " + TimeText();
}
}  // namespace

void SDKManager::AddSpecialPromotBannerOptionComponent(SDKBannerAdComponent* target)
{
    if (!target) return;
    engine::Log::Info(SlotLog("AddSpecialPromotBannerOption ", target, specialPromotBannerOptionBanenr.Get()), this);
    // Only a forcing slot is recorded, and the latest one wins. A slot with None leaves an earlier
    // registration in place, which is why removal is a separate call.
    if (target->promotBannerOption == SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner)
        specialPromotBannerOptionBanenr = target->GetGameObject();
}

void SDKManager::RemoveSpecialPromotBannerOptionComponent(SDKBannerAdComponent* target)
{
    if (!target) return;
    engine::Log::Info(SlotLog("RemoveSpecialPromotBannerOption ", target, specialPromotBannerOptionBanenr.Get()), this);
    // Compares objects, not options, so a slot can withdraw even if its option has changed since
    // it registered. If slot A registers and then B, closing A stops here and B stays registered.
    if (specialPromotBannerOptionBanenr.Get() != target->GetGameObject()) return;
    // The lock must be released while the object is still known; once the reference is cleared,
    // Update no longer passes it on.
    UnLockBanner(target->GetGameObject());
    specialPromotBannerOptionBanenr = nullptr;
}

// Holds back the network banner on behalf of the item, then hides the house banner.
// CheckPromotBannerState carries on after this call and decides whether to show the house banner
// with current options.
void SDKManager::LockBanner(engine::GameObject* item)
{
    if (AdNetworkAdapter* adapter = AdNetworkAdapter::Instance()) adapter->LockBanner(item);
    if (PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance())
        promotion->HideBannerAd();
}

void SDKManager::UnLockBanner(engine::GameObject* item)
{
    if (AdNetworkAdapter* adapter = AdNetworkAdapter::Existing()) adapter->UnLockBanner(item);
}

// Copies the network banner's placement into the house banner's options and returns true if they
// already matched. With Bottom and Banner requested but Top and Banner stored, the position is
// rewritten and false is returned, which tells the caller to show the banner again.
bool SDKManager::CheckBannerOptions(engine::AdBannerPosition position, PromotSystem::PromotBannerType size,
                                    PromotSystem::PromotBannerShowOptions& options)
{
    bool same = true;
    // Anything other than Top becomes Botton.
    const auto housePosition = position == engine::AdBannerPosition::Top ? PromotSystem::PromotBannerPosition::Top
                                                                         : PromotSystem::PromotBannerPosition::Botton;
    if (housePosition != options.Position) {
        options.Position = housePosition;
        same = false;
    }
    if (size != options.Size) {
        options.Size = size;
        same = false;
    }
    return same;
}

// Decides whether the house banner should be visible now. It stands in while the network banner is
// loading, and also when a forcing slot holds the lock; in other cases it is hidden. It runs on
// every Update, so repeated calls in an unchanged state must not restart the banner.
void SDKManager::CheckPromotBannerState(engine::GameObject* specialitem)
{
    // Reading m_instance directly keeps this check from creating a facade, and Existing does the
    // same for the promotion system.
    SDKManager* facade = m_instance.Get();
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Existing();
    auto hideHouse = [promotion]() {
        if (promotion && PromotSystem::PromotSystemManagers::IsInShowingBanner()) promotion->HideBannerAd();
    };
    // Either the switch is off or no banner is wanted, so the house banner must not remain on
    // screen.
    if (!facade || !facade->isAdmobBannerOpen || !AdNetworkAdapter::IsWantShowShowBanner()) {
        hideHouse();
        return;
    }
    // While the network banner is loading, the forcing slot and its lock are not consulted, and
    // the house banner may fill the gap for any slot.
    if (!AdNetworkAdapter::IsWaitingLoadingBanner()) {
        if (!specialitem) {
            hideHouse();
            return;
        }
        if (!promotion || !promotion->IsPromotBannerReady()) {
            // With no house banner to offer, the lock is given back; keeping it would hold the
            // network banner off with nothing in its place.
            UnLockBanner(specialitem);
            hideHouse();
            return;
        }
        // The first pass takes the lock and continues below. Later passes find it held and
        // continue only if the adapter is waiting for this very item.
        if (!AdNetworkAdapter::HasLockByItems()) {
            LockBanner(specialitem);
        } else if (!AdNetworkAdapter::IsWaitingBySpecialItem(specialitem)) {
            hideHouse();
            return;
        }
    }
    // Matters for the loading case, because the forcing path above has already returned when
    // promotion is missing.
    if (!promotion) return;
    // The call updates preBannerShowOptions as a side effect, so it must run before ShowBannerAd
    // for a new placement to be used.
    const bool changed = !CheckBannerOptions(AdNetworkAdapter::preBannerPosition(), AdNetworkAdapter::preBannerSize(),
                                             promotion->preBannerShowOptions);
    // Showing is repeated only after a placement change or when no house banner is up; otherwise
    // every frame would request it again.
    if (promotion->IsPromotBannerReady() && (changed || !PromotSystem::PromotSystemManagers::IsInShowingBanner()))
        promotion->ShowBannerAd();
}

void SDKManager::Update()
{
    // Passes null when no forcing slot is registered, which hides the house banner unless the
    // network banner is still loading.
    CheckPromotBannerState(specialPromotBannerOptionBanenr.Get());
}

void SDKManager::Reflect(engine::TypeBuilder<SDKManager>& t)
{
    t.Field("showHouseAdWhileNoInterstitialAds", &SDKManager::showHouseAdWhileNoInterstitialAds)
        .Field("isAdmobBannerOpen", &SDKManager::isAdmobBannerOpen)
        .Field("isAdmobInterstitialOpen", &SDKManager::isAdmobInterstitialOpen);
}
