#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/AdNetworkAdapter.h"
#include "game/services/ads/SDKComponent.h"
#include "game/ui/ScrollableText.h"

/// Developer console of the ad network: buttons for every adapter and facade operation, toggles for
/// the adapter's settings, and the adapter's log lines in a console.
class AdsTestDemo : public SDKComponent {
public:
    engine::Ref<ScrollableText> console;
    engine::Ref<AdNetworkAdapter> manager;
    bool ironsourceDebugLog = false;
    bool autoRefetch = false;
    bool showHouseadWhileNoAds = false;

    void ToggleAutoFetch(bool flag);
    void ToggleShowHouseAdsWhileNoInterstitialAd(bool flag);
    void ToggleIronSourceDebug(bool flag);
    void ValidateIntegration();
    void FetchAds();
    void ShowBannerAd();
    void DisplayBanenrWithoutLoad();
    void LoadBannerAd(bool hide);
    void HideBannerAd();
    void DestoryBanner();
    void ShowInterstitialAd();
    void ShowInterstitialHouseAd();
    void ShowRewardVideo();
    void OnRewardAdCompleted() override;
    void Append(const std::string& str);
    int ConsoleLines() const { return lines; }

    void Start() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<AdsTestDemo>& t);

private:
    int lines = 0;
    bool listening = false;
};
