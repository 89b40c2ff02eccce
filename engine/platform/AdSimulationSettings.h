#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace engine {

template <class T>
class TypeBuilder;

/// How the local ad network behaves: fill, timing and rewards. An asset, so content can set it with a
/// document `{"asset": "AdSimulationSettings", "fields": {...}}` at the resource path
/// AdNetworkSimulator::kSettingsPath; tests set the fields directly. Times are seconds of real time.
class AdSimulationSettings : public Asset {
public:
    // Interstitials
    bool interstitialFill = true;        ///< a load ends ready (else it fails with the code below)
    float interstitialLoadDelay = 1.0f;  ///< from the load call to ready or failure
    int interstitialLoadFailCode = 509;
    std::string interstitialLoadFailDescription = "No ads to show";
    float interstitialShowTime = 5.0f;      ///< open from show to close
    bool interstitialGrantsReward = false;  ///< raise InterstitialAdRewardedEvent before closing

    // Banners
    bool bannerFill = true;
    float bannerLoadDelay = 1.0f;
    int bannerLoadFailCode = 606;
    std::string bannerLoadFailDescription = "No ads to show";

    // Rewarded videos
    bool rewardedVideoFill = true;          ///< a video becomes available after each load
    float rewardedVideoLoadDelay = 2.0f;    ///< from start-up, and from each close, to availability
    float rewardedVideoShowTime = 15.0f;    ///< playing from start to end
    bool rewardedVideoGrantsReward = true;  ///< watched to the end (else closed before the reward)
    bool rewardedVideoShowFails = false;    ///< an available video fails to show with the code below
    int rewardedVideoShowFailCode = 520;
    std::string rewardedVideoShowFailDescription = "Show failed";
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;

    /// Lists the fields by name for content.
    static void Reflect(TypeBuilder<AdSimulationSettings>& t);
};

}  // namespace engine
