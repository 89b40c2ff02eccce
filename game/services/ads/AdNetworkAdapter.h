#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class AdNetworkClient;
}

/// The long-lived wrapper of the ad network's client: initialises the network, loads and shows
/// interstitials and rewarded videos, and hands the network's reward event to one stored callback.
class AdNetworkAdapter : public engine::Behaviour {
public:
    /// The network's application key (kept out of the log).
    std::string appKey;
    /// Write the adapter's log lines and switch on the network's debug logging.
    bool showDebugLog = true;
    /// Load again at once when an interstitial load fails.
    bool autoRefetchWhileFetchFail = true;

    /// The adapter: the live one, else the first in the loaded scenes, else (once per run) created
    /// from the template "AdNetworkAdapter" or as a bare object. Null after that one attempt.
    static AdNetworkAdapter* Instance();
    /// True when the network has a rewarded video available.
    static bool IsRewardAdReady();
    /// True when the network has an interstitial ready.
    static bool IsInterstitialAdReady();

    /// Shows the network interstitial when one is ready, else asks the network to load one.
    void ShowInterstitialAds();
    /// Asks the network to load an interstitial.
    void FetchIntrstitialAd();
    /// Stores `rewardCallback` (replacing any earlier one) and plays a rewarded video when one is available.
    void ShowRewardAd(std::function<void()> rewardCallback);
    /// Runs and clears the stored reward callback (a second reward therefore calls nothing).
    void CompleteRewardVideo();

    /// Creation hook: a second adapter destroys its object; the first initialises the network.
    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<AdNetworkAdapter>& t);

private:
    void Append(const std::string& line);
    static engine::AdNetworkClient* Client();

    std::function<void()> rewardVideoCompleteCallBack;
    bool inited = false;
    int rewardSubscription = -1;
    int interstitialFailSubscription = -1;

    static engine::Ref<AdNetworkAdapter> instance;
};
