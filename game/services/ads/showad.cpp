/*
 * Requests one house interstitial on start, if an SDKManager instance exists.
 */
#include "game/services/ads/showad.h"

#include "game/services/ads/SDKManager.h"

void showad::Start()
{
    if (SDKManager* facade = SDKManager::Instance())
        facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd);
}
