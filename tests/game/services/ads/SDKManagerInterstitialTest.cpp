/*
 * Checks how the ad facade chooses and shows an interstitial, first for one requested kind and
 * then for the chain that tries several kinds in turn. Each table row configures the simulated
 * network before the facade is created, runs 1.5 seconds, makes a single call and reads the
 * outcome from the recorded ad calls, the log, the promotion service or the store. Relaunch()
 * closes each row so that the next one gets a new facade. The last part samples the seeded random
 * choice between two ready house kinds.
 */
#include <algorithm>

#include "engine/platform/AdSimulationSettings.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/services/ads/SDKManager.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

class SDKManagerInterstitialTest : public services_test::ServicesTest {
protected:
    // Entries are compared as whole strings, so a recorded call with a longer text is not counted.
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
        // Start-up loads are already in the list, so extraLoads is a difference: one load before
        // the call and two after it give 1.
        const int loads = Count("LoadInterstitial");
        // Clearing here keeps start-up messages from satisfying the log checks below.
        log.Clear();
        facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialAd);
        EXPECT_EQ(Count("ShowInterstitial"), c.shows);
        EXPECT_EQ(Count("LoadInterstitial") - loads, c.extraLoads);
        // This message stands for the re-choice having run. The last row has re-choice on but
        // expects no message, so the interstitials switch must be tested before the re-choice.
        EXPECT_EQ(log.Contains("DetectTargetAdType: Ad State"), c.detected);
        EXPECT_TRUE(log.Contains(std::string("ShowInterstitialAds : ") + (c.interstitialsOn ? "True" : "False") +
                                 " --> ad type :InterstitialAd"));
        Relaunch();
    }
}

// The first three rows each remove the winner of the row before, which proves the order: network,
// then house, then full screen.
TEST_F(SDKManagerInterstitialTest, TheChainTakesTheNetworkFirstThenTheHouseKinds)
{
    using T = SDKManager::InterstitialAdsType;
    struct Case {
        const char* label;
        bool network, house, fullScreen, promotion;
        int networkShows, houseShows, fullScreenShows;
        const char* counter;  // counted once more under "menu_" + counter
    };
    const Case cases[] = {
        {"network first", true, true, true, true, 1, 0, 0, "interstitial popup times {0}"},
        {"house next", false, true, true, true, 0, 1, 0, "house interstitial popup times {0}"},
        {"only full screen: same counter", false, false, true, true, 0, 0, 1, "house interstitial popup times {0}"},
        {"house ads off: counted, not shown", false, true, false, false, 0, 0, 0, "house interstitial popup times {0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::AdSimulationSettings settings;
        settings.interstitialFill = c.network;
        // The call below allows a rewarded video as a substitute, so its fill is off to keep it
        // from taking a turn.
        settings.rewardedVideoFill = false;
        Ads().Configure(settings);
        SDKManager::Instance();
        Run(1.5);
        auto* promotion = PromotSystem::PromotSystemManagers::Existing();
        ASSERT_TRUE(promotion);
        promotion->SetHouseInterstitialsReady(c.house, c.fullScreen);
        promotion->promotFlag.enable_promote_other = c.promotion;
        // Three rows share one counter, so the row compares with the value read just before the
        // call instead of a fixed number.
        const int counted = Store().GetInt(std::string("menu_") + c.counter);
        SDKManager::ShowInterstitialAdByCheckAllAdTypes(true, "menu", true);
        EXPECT_EQ(Count("ShowInterstitial"), c.networkShows);
        EXPECT_EQ(promotion->ShownInterstitials(), c.houseShows);
        EXPECT_EQ(promotion->ShownFullScreenInterstitials(), c.fullScreenShows);
        EXPECT_EQ(Store().GetInt(std::string("menu_") + c.counter), counted + 1);
        Relaunch();
    }

    // Re-chosen by readiness: a ready asked kind stays; a house kind may switch to the other ready one.
    SDKManager* facade = SDKManager::Instance();
    Run(1.5);
    auto* promotion = PromotSystem::PromotSystemManagers::Existing();
    promotion->SetHouseInterstitialsReady(false, true);
    EXPECT_EQ(facade->DetectTargetAdType(T::InterstitialAd), T::InterstitialAd);
    promotion->SetHouseInterstitialsReady(true, true);
    // A fixed seed makes the 1000 draws repeatable.
    facade->SeedDraws(7);
    int switched = 0;
    for (int i = 0; i < 1000; ++i)
        switched += facade->DetectTargetAdType(T::InterstitialHouseAd) != T::InterstitialHouseAd;
    // At 51 in 100 the expected count is 510, with a standard deviation of about 16; the bounds
    // accept 451 to 569, 59 to either side.
    EXPECT_GT(switched, 450);
    EXPECT_LT(switched, 570) << "51 draws in 100 switch to the full-screen kind";
}

}  // namespace
