#include <algorithm>

#include "engine/platform/AdSimulationSettings.h"
#include "game/services/ads/SDKManager.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

class SDKManagerInterstitialTest : public services_test::ServicesTest {
protected:
    int Count(const std::string& call)
    {
        const auto& calls = Ads().Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// One kind asked for, with the house-ad re-choice on or off, a network interstitial ready or not,
// and interstitials switched off altogether.
TEST_F(SDKManagerInterstitialTest, OneKindIsShownOrLoadedAsTheSettingsSay)
{
    struct Case {
        const char* label;
        bool fill;
        bool houseAdRechoice;
        bool interstitialsOn;
        int shows;
        int extraLoads;
        bool detected;  // the kind was re-chosen by readiness
    };
    const Case cases[] = {
        {"ready, re-choice off", true, false, true, 1, 0, false},
        {"ready, re-choice on", true, true, true, 1, 0, true},
        {"not ready: load instead", false, false, true, 0, 1, false},
        {"not ready, re-choice on: stays the network kind", false, true, true, 0, 1, true},
        {"interstitials off", true, true, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::AdSimulationSettings settings;
        settings.interstitialFill = c.fill;
        Ads().Configure(settings);
        SDKManager* facade = SDKManager::Instance();
        facade->showHouseAdWhileNoInterstitialAds = c.houseAdRechoice;
        facade->isAdmobInterstitialOpen = c.interstitialsOn;
        Run(1.5);
        const int loads = Count("LoadInterstitial");
        log.Clear();
        facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialAd);
        EXPECT_EQ(Count("ShowInterstitial"), c.shows);
        EXPECT_EQ(Count("LoadInterstitial") - loads, c.extraLoads);
        EXPECT_EQ(log.Contains("DetectTargetAdType: Ad State"), c.detected);
        EXPECT_TRUE(log.Contains(std::string("ShowInterstitialAds : ") + (c.interstitialsOn ? "True" : "False") +
                                 " --> ad type :InterstitialAd"));
        Relaunch();
    }
}

}  // namespace
