/*
 * Ties the names used in content documents to the members of the ad simulation settings, so that a
 * loaded document can set fill, timing, errors and rewards.
 */
#include "engine/platform/AdSimulationSettings.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

// The strings are the keys a document writes under "fields", so changing one breaks documents that
// use the old key, while renaming a member only needs its pointer updated here. A new setting
// needs an entry here as well as its member in the class, or content cannot reach it by name. The
// member pointer carries the type, so the entry need not state whether it is a bool, number or
// string.
void AdSimulationSettings::Reflect(TypeBuilder<AdSimulationSettings>& t)
{
    t.Field("interstitialFill", &AdSimulationSettings::interstitialFill)
        .Field("interstitialLoadDelay", &AdSimulationSettings::interstitialLoadDelay)
        .Field("interstitialLoadFailCode", &AdSimulationSettings::interstitialLoadFailCode)
        .Field("interstitialLoadFailDescription", &AdSimulationSettings::interstitialLoadFailDescription)
        .Field("interstitialShowTime", &AdSimulationSettings::interstitialShowTime)
        .Field("interstitialGrantsReward", &AdSimulationSettings::interstitialGrantsReward)
        .Field("bannerFill", &AdSimulationSettings::bannerFill)
        .Field("bannerLoadDelay", &AdSimulationSettings::bannerLoadDelay)
        .Field("bannerLoadFailCode", &AdSimulationSettings::bannerLoadFailCode)
        .Field("bannerLoadFailDescription", &AdSimulationSettings::bannerLoadFailDescription)
        .Field("rewardedVideoFill", &AdSimulationSettings::rewardedVideoFill)
        .Field("rewardedVideoLoadDelay", &AdSimulationSettings::rewardedVideoLoadDelay)
        .Field("rewardedVideoShowTime", &AdSimulationSettings::rewardedVideoShowTime)
        .Field("rewardedVideoGrantsReward", &AdSimulationSettings::rewardedVideoGrantsReward)
        .Field("rewardedVideoShowFails", &AdSimulationSettings::rewardedVideoShowFails)
        .Field("rewardedVideoShowFailCode", &AdSimulationSettings::rewardedVideoShowFailCode)
        .Field("rewardedVideoShowFailDescription", &AdSimulationSettings::rewardedVideoShowFailDescription)
        .Field("placementName", &AdSimulationSettings::placementName)
        .Field("rewardName", &AdSimulationSettings::rewardName)
        .Field("rewardAmount", &AdSimulationSettings::rewardAmount);
}

}  // namespace engine
