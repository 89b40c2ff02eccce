/*
 * Opens the developer scenes for the ads services from the shipped content and checks that they
 * start, log what they should and drive the ads code behind them. Some tests call the scene
 * components directly, while the last one replays shipped input scripts and then reads the
 * settings those presses changed. The demo scene's counter is static, so tests that depend on it
 * set it before opening the scene and put it back to 0 afterwards.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "game/services/ads/AdNetworkAdapter.h"
#include "game/services/ads/AdsTestDemo.h"
#include "game/services/ads/InterstitialAdStateButton.h"
#include "game/services/ads/SDKBannarTest.h"
#include "game/services/ads/SDKBannerAdComponent.h"
#include "game/services/ads/SDKDemoScene.h"
#include "game/services/ads/SDKManager.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

class AdsTestScenesTest : public services_test::ServicesTest {
protected:
    // Points the runtime at the real content folder, so the tests load the scenes and scripts that
    // ship and not stand-alone fixtures.
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    // Loads the scene, steps one frame and confirms that it became the active one. The return type
    // is void because the ASSERT macros need that.
    void Open(const std::string& scene)
    {
        ASSERT_TRUE(Rt().Scenes().LoadScene(scene));
        Step(1);
        ASSERT_EQ(Rt().Scenes().GetActiveScene().name, scene);
    }
    /// Runs the shipped script `file` for `seconds`; every step must find what it presses.
    void PlayScript(const std::string& file, double seconds)
    {
        auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/" + file);
        ASSERT_TRUE(bool(script));
        auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
        // The script is moved into the runner, so the local result must not be used after this
        // line.
        runner->Run(std::move(script.value()));
        // The time given has to cover the whole script, since callers go on to check what its last
        // presses left behind.
        Run(seconds);
        EXPECT_EQ(runner->FailedSteps(), 0);
    }
};

// The developer scenes come after the game's in the build list and run headless without errors.
TEST_F(AdsTestScenesTest, EachSceneRunsHeadless)
{
    struct Case {
        const char* scene;
        const char* line;  // a line the run must log
    };
    const Case cases[] = {
        {"AdsTestDemo", "IronSourceAdsManagers.Init ad network"},
        {"SDKBannarTest", "AddSpecialPromotBannerOption ForcePromotBanner"},  // the slot's option from the scene
        {"SDKDemoScene", "ShowInterstitialAds : True --> ad type :InterstitialAd"},
        {"MyAppStart", "MyAppStart Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Compares build indices: a developer scene must sit behind "Loading" in the build list.
        EXPECT_GT(Rt().Scenes().BuildIndexOf(c.scene), Rt().Scenes().BuildIndexOf("Loading"));
        Open(c.scene);
        Run(3.0);
        EXPECT_TRUE(log.Contains(c.line));
        for (const auto& e : log.Entries()) {
            // Only the analytics hold-back, and the promotion service that cannot be reached here.
            if (e.level == engine::LogLevel::Error && e.message.rfind("RequestPromot", 0) != 0) {
                EXPECT_NE(e.message.find("too early"), std::string::npos) << e.message;
            }
        }
        Relaunch();
    }
}

TEST_F(AdsTestScenesTest, DemoScenesDriveTheFacade)
{
    Open("AdsTestDemo");
    Run(3.0);
    auto* demo = engine::FindObjectOfType<AdsTestDemo>();
    ASSERT_TRUE(demo);
    // The order matters for reading the result: the first pass loads the banner hidden, the second
    // makes it visible.
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        demo->LoadBannerAd(hide);
        Step();
        EXPECT_EQ(Ads().IsBannerVisible(), !hide);
    }
    demo->ShowRewardVideo();
    // Gives the simulated video time to run its course before the result line is looked for.
    Run(20.0);
    EXPECT_TRUE(log.Contains("ShowRewardVideo : True"));
    demo->ToggleIronSourceDebug(false);
    EXPECT_FALSE(Ads().MediationDebugLogging());

    Relaunch();
    // Set before the scene opens because the scene reads it while starting; the check below comes
    // straight after Open.
    SDKDemoScene::count = 1;
    Open("SDKDemoScene");
    EXPECT_TRUE(log.Contains("ad type :InterstitialHouseAd")) << "count 1 asks for the house kind";
    // A static value outlives Relaunch, so leaving 1 here would change what a later SDKDemoScene
    // run asks for.
    SDKDemoScene::count = 0;

    Relaunch();
    Open("MyAppStart");
    Step();
    EXPECT_EQ(Ads().AppKey(), "a41c92fe") << "the demo initialises the client with its own key";
    // The key must reach the client, yet appear nowhere in the log.
    EXPECT_FALSE(log.Contains("a41c92fe"));
}

// The test scenes set what the slot, the state button and the demo fields are on the scene objects.
TEST_F(AdsTestScenesTest, SceneObjectsCarryTheSettingsTheirScenesGiveThem)
{
    Open("SDKBannarTest");
    Run(1.0);
    auto* slot = engine::FindObjectOfType<SDKBannerAdComponent>();
    ASSERT_TRUE(slot);
    // These three values come from the scene data. The script test below starts from the same ones
    // and expects each of them to change.
    EXPECT_EQ(slot->ShowOption.Position, engine::AdBannerPosition::Bottom);
    EXPECT_EQ(slot->ShowOption.Size, PromotSystem::PromotBannerType::Banner);
    EXPECT_EQ(slot->promotBannerOption, SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner);
    auto* tester = engine::FindObjectOfType<SDKBannarTest>();
    ASSERT_TRUE(tester);
    // The tester's lists show the slot's size, position and promotion option as text, so entry 0
    // of each must agree with the slot's values above. The size is asserted first because indexing
    // an empty list would be invalid.
    ASSERT_EQ(tester->bannerSizeTypeItemList.size(), 1u);
    EXPECT_EQ(tester->bannerSizeTypeItemList[0]->Value(), "Banner");
    EXPECT_EQ(tester->positionTypeItemList[0]->Value(), "BOTTOM");
    EXPECT_EQ(tester->bannerPromotOptionTypeItemList[0]->Value(), "ForcePromotBanner");

    Relaunch();
    Open("AdsTestDemo");
    auto* state = engine::FindObjectOfType<InterstitialAdStateButton>();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->adType, SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd);
}

TEST_F(AdsTestScenesTest, ShippedScriptsPressEveryControlOfTheTestScenes)
{
    Open("AdsTestDemo");
    AdNetworkAdapter* adapter = AdNetworkAdapter::Instance();
    ASSERT_TRUE(adapter);
    // The toggles start as the adapter and the facade are set: on, on, off.
    EXPECT_TRUE(adapter->showDebugLog);
    EXPECT_TRUE(adapter->autoRefetchWhileFetchFail);
    EXPECT_FALSE(SDKManager::Instance()->showHouseAdWhileNoInterstitialAds);
    // A toggle flips its setting, so the values checked above are the baseline: on, on, off has to
    // become off, off, on.
    PlayScript("ads-console.txt", 60);
    auto* demo = engine::FindObjectOfType<AdsTestDemo>();
    ASSERT_TRUE(demo);
    EXPECT_GT(demo->ConsoleLines(), 0);
    EXPECT_TRUE(Ads().IsBannerVisible());
    // One tap on each toggle turns its setting over.
    EXPECT_FALSE(adapter->showDebugLog);
    EXPECT_FALSE(adapter->autoRefetchWhileFetchFail);
    EXPECT_TRUE(SDKManager::Instance()->showHouseAdWhileNoInterstitialAds);
    EXPECT_TRUE(log.Contains("ads console pressed"));

    Relaunch();
    Open("SDKBannarTest");
    PlayScript("ads-banner.txt", 15);
    auto* slot = engine::FindObjectOfType<SDKBannerAdComponent>();
    ASSERT_TRUE(slot);
    // The scene starts with bottom, Banner and ForcePromotBanner, so these three values can only
    // come from the script's presses.
    EXPECT_EQ(slot->ShowOption.Position, engine::AdBannerPosition::Top);
    EXPECT_EQ(slot->ShowOption.Size, PromotSystem::PromotBannerType::SmartBanner);
    EXPECT_EQ(slot->promotBannerOption, SDKBannerAdComponent::PromotBannerOption::None);
    EXPECT_TRUE(log.Contains("banner tester pressed"));

    Relaunch();
    // The script's outcome is checked as an exact number at the end, so the static counter has to
    // start from a known value.
    SDKDemoScene::count = 0;
    Open("SDKDemoScene");
    PlayScript("ads-facade.txt", 30);
    EXPECT_TRUE(log.Contains("Show Winmenu Buttons"));
    EXPECT_TRUE(log.Contains("now Ids (level3 )")) << "the typed level reached the rate-me handler";
    int starts = 0;
    // Each comparison yields 0 or 1, so the sum is the number of start lines: one from Open and
    // one from the reload during the script.
    for (const auto& e : log.Entries()) starts += e.message.find("SDKDemoScene -> Start") != std::string::npos;
    EXPECT_EQ(starts, 2) << "reloaded";
    EXPECT_TRUE(log.Contains("facade demo pressed"));
    EXPECT_EQ(Rt().Scenes().GetActiveScene().name, "SDKDemoScene");
    EXPECT_EQ(SDKDemoScene::count, 3);  // typed 2, then one analytics hit
    SDKDemoScene::count = 0;
}

}  // namespace
