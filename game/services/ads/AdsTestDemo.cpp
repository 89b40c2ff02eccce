/*
 * Drives the ad code by hand: its methods pass button and toggle input to the adapter or to the
 * SDKManager facade and print the results in a console. Start finds the adapter, copies the
 * current settings into the demo's fields and registers a log listener, so the adapter's lines
 * appear beside the demo's own. Settings, fetching and validation go straight to the adapter,
 * while showing, hiding and rewards go through the facade. A missing adapter, facade or console
 * turns the matching operation into a no-op.
 */
#include "game/services/ads/AdsTestDemo.h"

#include "game/services/ads/SDKManager.h"

void AdsTestDemo::Start()
{
    // A manager that is already set is kept; otherwise the shared adapter is looked up or created.
    if (!manager) manager = AdNetworkAdapter::Instance();
    AdNetworkAdapter* adapter = manager.Get();
    SDKManager* facade = SDKManager::Instance();
    if (adapter) {
        ironsourceDebugLog = adapter->showDebugLog;
        autoRefetch = adapter->autoRefetchWhileFetchFail;
        // The adapter can outlive this demo, so the listener holds a handle rather than a bare
        // pointer and does nothing once the demo is gone.
        engine::Ref<AdsTestDemo> self(this);
        adapter->additionLogInfo.push_back([self](const std::string& line) {
            if (AdsTestDemo* demo = self.Get(); demo && demo->listening) demo->Append(line);
        });
        listening = true;
    }
    if (facade) showHouseadWhileNoAds = facade->showHouseAdWhileNoInterstitialAds;
}

// The adapter keeps the listener; it goes quiet while the demo is off.
void AdsTestDemo::OnDisable()
{
    listening = false;
}

void AdsTestDemo::ToggleAutoFetch(bool flag)
{
    // The demo's field is updated even without an adapter; the adapter's copy is the one its
    // failure handlers read.
    autoRefetch = flag;
    if (AdNetworkAdapter* adapter = manager.Get()) adapter->autoRefetchWhileFetchFail = flag;
}

void AdsTestDemo::ToggleShowHouseAdsWhileNoInterstitialAd(bool flag)
{
    showHouseadWhileNoAds = flag;
    if (SDKManager* facade = SDKManager::Instance()) facade->showHouseAdWhileNoInterstitialAds = flag;
}

void AdsTestDemo::ToggleIronSourceDebug(bool flag)
{
    ironsourceDebugLog = flag;
    AdNetworkAdapter* adapter = manager.Get();
    if (!adapter || adapter->showDebugLog == flag) return;
    // Must come before ApplyDebugLogging, which reads this field. Switching it off also stops the
    // adapter's lines in this console, because its Append returns early.
    adapter->showDebugLog = flag;
    adapter->ApplyDebugLogging();
}

void AdsTestDemo::ValidateIntegration()
{
    if (AdNetworkAdapter* adapter = manager.Get()) adapter->validateIntegration();
}

void AdsTestDemo::FetchAds()
{
    if (AdNetworkAdapter* adapter = manager.Get()) adapter->FetchAds();
}

void AdsTestDemo::ShowBannerAd()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->ShowBannerAd();
}

void AdsTestDemo::DisplayBanenrWithoutLoad()
{
    ShowBannerAd();
}

void AdsTestDemo::LoadBannerAd(bool hide)
{
    if (SDKManager* facade = SDKManager::Instance()) facade->LoadBannerAd(hide);
}

void AdsTestDemo::HideBannerAd()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->HideBannerAd();
}

void AdsTestDemo::DestoryBanner()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->DestroyBannerAd();
}

void AdsTestDemo::ShowInterstitialAd()
{
    if (SDKManager* facade = SDKManager::Instance())
        facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialAd);
}

void AdsTestDemo::ShowInterstitialHouseAd()
{
    if (SDKManager* facade = SDKManager::Instance())
        facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd);
}

void AdsTestDemo::ShowRewardVideo()
{
    // The demo passes itself as the component to be rewarded; OnRewardAdCompleted is its override
    // for that.
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(this);
}

void AdsTestDemo::OnRewardAdCompleted()
{
    Append("OnRewardAdCompleted");
}

// Numbers lines from 0, so the first reads "0--> ...". Without a console the text is dropped and
// the number is not used up. It does not call the adapter's Append, so a forwarded line cannot
// loop back.
void AdsTestDemo::Append(const std::string& str)
{
    ScrollableText* text = console.Get();
    if (!text) return;
    text->Append(std::to_string(lines) + "--> " + str);
    ++lines;
}

void AdsTestDemo::Reflect(engine::TypeBuilder<AdsTestDemo>& t)
{
    // The names are plain strings, so renaming a C++ method does not change the name registered
    // for it.
    t.Field("console", &AdsTestDemo::console)
        .Method("ToggleAutoFetch", &AdsTestDemo::ToggleAutoFetch)
        .Method("ToggleShowHouseAdsWhileNoInterstitialAd", &AdsTestDemo::ToggleShowHouseAdsWhileNoInterstitialAd)
        .Method("ToggleIronSourceDebug", &AdsTestDemo::ToggleIronSourceDebug)
        .Method("ValidateIntegration", &AdsTestDemo::ValidateIntegration)
        .Method("FetchAds", &AdsTestDemo::FetchAds)
        .Method("ShowBannerAd", &AdsTestDemo::ShowBannerAd)
        .Method("DisplayBanenrWithoutLoad", &AdsTestDemo::DisplayBanenrWithoutLoad)
        .Method("LoadBannerAd", &AdsTestDemo::LoadBannerAd)
        .Method("HideBannerAd", &AdsTestDemo::HideBannerAd)
        .Method("DestoryBanner", &AdsTestDemo::DestoryBanner)
        .Method("ShowInterstitialAd", &AdsTestDemo::ShowInterstitialAd)
        .Method("ShowInterstitialHouseAd", &AdsTestDemo::ShowInterstitialHouseAd)
        .Method("ShowRewardVideo", &AdsTestDemo::ShowRewardVideo);
}
