#include "game/services/ads/AdNetworkAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AdNetworkClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "game/services/ads/RunOnceFlags.h"

engine::Ref<AdNetworkAdapter> AdNetworkAdapter::instance;

namespace {
constexpr const char* kName = "AdNetworkAdapter";
}

engine::AdNetworkClient* AdNetworkAdapter::Client()
{
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    return platform ? &platform->GetAds() : nullptr;
}

AdNetworkAdapter* AdNetworkAdapter::Instance() { return RunOnceFlags::FindOrCreateOnce(instance, kName, true); }

bool AdNetworkAdapter::IsRewardAdReady()
{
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

void AdNetworkAdapter::Awake()
{
    if (inited || (instance && instance.Get() != this)) {
        engine::Destroy(GetGameObject());
        return;
    }
    inited = true;
    instance = this;
    RunOnceFlags::Claim(kName);
    engine::DontDestroyOnLoad(GetGameObject());
    engine::AdNetworkClient* client = Client();
    if (!client) {
        engine::Log::Error("AdNetworkAdapter: no ad network client");
        return;
    }
    client->SetClientSideCallbacks(true);
    (void)client->AdvertiserId();
    Append(client->VersionText());
    Append("Init ad network");
    client->Initialize(appKey, {engine::AdNetworkClient::kRewardedVideo, engine::AdNetworkClient::kInterstitial,
                                engine::AdNetworkClient::kBanner});
    engine::Ref<AdNetworkAdapter> self(this);
    rewardSubscription = client->Events().RewardedVideoAdRewardedEvent.Subscribe([self](engine::AdPlacement) {
        if (AdNetworkAdapter* adapter = self.Get()) adapter->CompleteRewardVideo();
    });
    interstitialFailSubscription =
        client->Events().InterstitialAdLoadFailedEvent.Subscribe([self](engine::AdError error) {
            AdNetworkAdapter* adapter = self.Get();
            if (!adapter) return;
            adapter->Append("InterstitialAdLoadFailedEvent, code: " + std::to_string(error.code) +
                            ", description : " + error.description);
            if (adapter->autoRefetchWhileFetchFail) adapter->FetchIntrstitialAd();
        });
    if (showDebugLog) client->SetMediationDebugLogging(true);
    FetchIntrstitialAd();
}

void AdNetworkAdapter::OnDestroy()
{
    engine::AdNetworkClient* client = Client();
    if (!client) return;
    if (rewardSubscription >= 0) client->Events().RewardedVideoAdRewardedEvent.Unsubscribe(rewardSubscription);
    if (interstitialFailSubscription >= 0)
        client->Events().InterstitialAdLoadFailedEvent.Unsubscribe(interstitialFailSubscription);
    rewardSubscription = interstitialFailSubscription = -1;
}

void AdNetworkAdapter::Append(const std::string& line)
{
    if (showDebugLog) engine::Log::Info(line, this);
}

void AdNetworkAdapter::FetchIntrstitialAd()
{
    Append("Fetch IntrstitialAd");
    if (engine::AdNetworkClient* client = Client()) client->LoadInterstitial();
}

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

void AdNetworkAdapter::ShowRewardAd(std::function<void()> rewardCallback)
{
    rewardVideoCompleteCallBack = std::move(rewardCallback);
    engine::AdNetworkClient* client = Client();
    const bool available = client && client->IsRewardedVideoAvailable();
    Append(std::string("ShowRewardVideo : ") + (available ? "True" : "False"));
    if (available) client->ShowRewardedVideo();
}

void AdNetworkAdapter::CompleteRewardVideo()
{
    Append("ShowRewardVideo : Complete  ");
    if (!rewardVideoCompleteCallBack) return;
    std::function<void()> callback = std::move(rewardVideoCompleteCallBack);
    rewardVideoCompleteCallBack = nullptr;
    callback();
}

void AdNetworkAdapter::Reflect(engine::TypeBuilder<AdNetworkAdapter>& t)
{
    t.Field("appKey", &AdNetworkAdapter::appKey);
    t.Field("showDebugLog", &AdNetworkAdapter::showDebugLog);
    t.Field("autoRefetchWhileFetchFail", &AdNetworkAdapter::autoRefetchWhileFetchFail);
}
