#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/services/ads/AdsTestDemo.h"
#include "game/services/ads/SDKDemoScene.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

class AdsTestScenesTest : public services_test::ServicesTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    void Open(const std::string& scene)
    {
        ASSERT_TRUE(Rt().Scenes().LoadScene(scene));
        Step(1);
        ASSERT_EQ(Rt().Scenes().GetActiveScene().name, scene);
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
        {"SDKBannarTest", "AddSpecialPromotBannerOption None"},
        {"SDKDemoScene", "ShowInterstitialAds : True --> ad type :InterstitialAd"},
        {"MyAppStart", "MyAppStart Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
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
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        demo->LoadBannerAd(hide);
        Step();
        EXPECT_EQ(Ads().IsBannerVisible(), !hide);
    }
    demo->ShowRewardVideo();
    Run(20.0);
    EXPECT_TRUE(log.Contains("ShowRewardVideo : True"));
    demo->ToggleIronSourceDebug(false);
    EXPECT_FALSE(Ads().MediationDebugLogging());

    Relaunch();
    SDKDemoScene::count = 1;
    Open("SDKDemoScene");
    EXPECT_TRUE(log.Contains("ad type :InterstitialHouseAd")) << "count 1 asks for the house kind";
    SDKDemoScene::count = 0;

    Relaunch();
    Open("MyAppStart");
    Step();
    EXPECT_EQ(Ads().AppKey(), "a41c92fe") << "the demo initialises the client with its own key";
    EXPECT_FALSE(log.Contains("a41c92fe"));
}

}  // namespace
