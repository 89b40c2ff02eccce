#include "game/services/ads/SDKManager.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Resources.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/services/ads/AdNetworkAdapter.h"
#include "game/services/ads/RunOnceFlags.h"
#include "game/services/ads/SDKComponent.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "game/services/analytics/FirebaseSington.h"

engine::Ref<SDKManager> SDKManager::instance;

namespace {
constexpr const char* kName = "SDKManager";

std::string BoolText(bool value) { return value ? "True" : "False"; }
std::string TimeText() { return std::to_string(engine::Time::GetTime()); }
}  // namespace

const char* InterstitialAdsTypeName(SDKManager::InterstitialAdsType type)
{
    switch (type) {
    case SDKManager::InterstitialAdsType::InterstitialHouseAd: return "InterstitialHouseAd";
    case SDKManager::InterstitialAdsType::InterstitialAd: return "InterstitialAd";
    case SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd: return "FullScreenInterstitialHouseAd";
    }
    return "InterstitialAd";
}

SDKManager* SDKManager::Instance() { return RunOnceFlags::FindOrCreateOnce(instance, kName); }

void SDKManager::Awake()
{
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    RunOnceFlags::Claim(kName);
    engine::DontDestroyOnLoad(GetGameObject());
    FirebaseSington::Sington();
    AdNetworkAdapter::Instance();
    PromotSystem::PromotSystemManagers::Instance();
    if (!engine::GameObject::Find("AppVersionAction")) {
        engine::GameObject* versionAction = engine::GameObject::Create("AppVersionAction");
        // The once-per-version runner belongs to the start-up room; attach it by name so this room
        // does not depend on it, and leave a bare object where it is not registered.
        if (engine::Engine::Current() && engine::Engine::Current()->Types().Find("AppVersionAction"))
            versionAction->AddComponent("AppVersionAction");
    }
}

void SDKManager::ShowInterstitialAdByCheckAllAdTypes(bool ignoreMoreGameList, const std::string& menuAnalyticsName,
                                                     bool allowUseRewardAdForInterstitial)
{
    SDKManager* facade = Instance();
    if (IsInterstitialAdReady()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "interstitial popup times {0}");
        if (facade) facade->ShowInterstitialAds(InterstitialAdsType::InterstitialAd, false);
        return;
    }
    if (!ignoreMoreGameList) {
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
    if (facade && facade->isAdmobInterstitialOpen && allowUseRewardAdForInterstitial && IsRewardAdReady()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "reward interstitial popup times {0}");
        facade->WatchRewardAd(nullptr);
    }
}

void SDKManager::ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType)
{
    engine::Log::Info("ShowInterstitialAds : " + BoolText(isAdmobInterstitialOpen) + " --> ad type :" +
                          InterstitialAdsTypeName(adType) + ", interstital Ad State: " +
                          BoolText(IsInterstitialAdReady()) + ", autoDetectAdStateAndChangeType:" +
                          BoolText(autoDetectAdStateAndChangeType) + ", --> Time : " + TimeText(),
                      this);
    if (!isAdmobInterstitialOpen) return;
    if (autoDetectAdStateAndChangeType) adType = DetectTargetAdType(adType);
    PromotSystem::PromotSystemManagers* promotion = nullptr;
    switch (adType) {
    case InterstitialAdsType::InterstitialAd:
        if (AdNetworkAdapter* adapter = AdNetworkAdapter::Instance()) adapter->ShowInterstitialAds();
        break;
    case InterstitialAdsType::InterstitialHouseAd:
        promotion = PromotSystem::PromotSystemManagers::Instance();
        if (promotion && promotion->enablePromot()) promotion->ShowInterstitialAds();
        break;
    case InterstitialAdsType::FullScreenInterstitialHouseAd:
        promotion = PromotSystem::PromotSystemManagers::Instance();
        if (promotion && promotion->enablePromot()) promotion->ShowFullScreenInterstitialAds();
        break;
    }
}

SDKManager::InterstitialAdsType SDKManager::DetectTargetAdType(InterstitialAdsType sourceAdType)
{
    const bool network = IsInterstitialAdReady();
    const bool house = IsInterstitialHouseAdReady();
    const bool full = IsFullScreenInterstitialHouseAdReady();
    auto ready = [&](InterstitialAdsType type) {
        switch (type) {
        case InterstitialAdsType::InterstitialAd: return network;
        case InterstitialAdsType::InterstitialHouseAd: return house;
        case InterstitialAdsType::FullScreenInterstitialHouseAd: return full;
        }
        return false;
    };
    using T = InterstitialAdsType;
    T result = sourceAdType;
    if (!ready(sourceAdType)) {
        T order[2] = {T::InterstitialHouseAd, T::FullScreenInterstitialHouseAd};
        if (sourceAdType == T::InterstitialHouseAd) order[0] = T::FullScreenInterstitialHouseAd, order[1] = T::InterstitialAd;
        if (sourceAdType == T::FullScreenInterstitialHouseAd) order[0] = T::InterstitialHouseAd, order[1] = T::InterstitialAd;
        for (T candidate : order)
            if (ready(candidate)) {
                result = candidate;
                break;
            }
    }
    if (result != T::InterstitialAd) {
        static thread_local std::mt19937 draws{std::random_device{}()};
        const T other = result == T::InterstitialHouseAd ? T::FullScreenInterstitialHouseAd : T::InterstitialHouseAd;
        if (std::uniform_int_distribution<int>(0, 99)(draws) <= 50 && ready(other)) result = other;
    }
    engine::Log::Info("DetectTargetAdType: Ad State " + BoolText(network) + ", " + BoolText(house) + ", " +
                          BoolText(full) + ", SourceType" + InterstitialAdsTypeName(sourceAdType) + ", TargetType " +
                          InterstitialAdsTypeName(result) + " -- -> Time : " + TimeText(),
                      this);
    return result;
}

bool SDKManager::IsInterstitialAdReady() { return AdNetworkAdapter::IsInterstitialAdReady(); }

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

bool SDKManager::IsRewardAdReady() { return AdNetworkAdapter::IsRewardAdReady(); }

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
    rewardResultMessTarget = target;
    AdNetworkAdapter* adapter = AdNetworkAdapter::Instance();
    if (!adapter) return;
    engine::Ref<SDKManager> self(this);
    adapter->ShowRewardAd([self]() {
        if (SDKManager* facade = self.Get()) facade->WatchRewardAdComplete();
    });
}

void SDKManager::WatchRewardAdComplete()
{
    SDKComponent* target = rewardResultMessTarget.Get();
    if (!target) {
        engine::Log::Error("Null Error rewardResultMessTarget" + TimeText(), this);
        return;
    }
    target->OnRewardAdCompleted();
}

void SDKManager::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod)
{
    if (!keyWrod.empty()) AnalyticsEvent::LogEventCount(keyWrod + " tap times {0}");
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    if (publisherPageFlag || !promotion || !promotion->hasLoadPromotGameList())
        GoToPublisherPage();
    else
        OpenGameList(dialogType);
}

void SDKManager::GoToPublisherPage()
{
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    if (promotion && promotion->enablePromot() && !promotion->accountUrl().empty()) {
        promotion->OpenPromotMoreGames(true);
        return;
    }
    engine::Log::Warning("GoToPublisherPage: no publisher page known", this);
}

void SDKManager::OpenGameList(MoreGameDialogType moreGameDialogType)
{
    engine::Log::Info("OpenGameList", this);
    PromotSystem::PromotSystemManagers* promotion = PromotSystem::PromotSystemManagers::Instance();
    if (!promotion || !promotion->enablePromot()) return;
    if (moreGameDialogType == MoreGameDialogType::SplashMoreGameList) {
        engine::Ref<SDKManager> self(this);
        if (PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Instance())
            list->ShowAndCheck(nullptr, [self]() {
                if (SDKManager* facade = self.Get()) facade->GoToPublisherPage();
            }, false);
        return;
    }
    promotion->OpenPromotMoreGames(false);
}

void SDKManager::Reflect(engine::TypeBuilder<SDKManager>& t)
{
    t.Field("isAdmobInterstitialOpen", &SDKManager::isAdmobInterstitialOpen);
}
