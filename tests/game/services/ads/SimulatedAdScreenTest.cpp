/*
 * Drives what the simulated ad network draws: the full-screen ad card with its countdown, and the
 * banner strip. The tests set the show times, bring up the adapter, call the ad service directly
 * and, after some frames, read the interface parts by their path below the adapter's screen. A
 * button under everything counts taps, which shows whether an open ad keeps input away from the
 * menu.
 */
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/platform/AdSimulationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdNetworkAdapter.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

// The shipped ad adapter's template, with the screen the local ad network draws on.
class SimulatedAdScreenTest : public services_test::ServicesTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }

    // Gives null when the screen or the part is missing. Shown() answers false for a missing part
    // as well as a hidden one, so a test that expects "hidden" first asserts that the part exists.
    engine::GameObject* Part(const std::string& path)
    {
        // The parts start hidden, and a search by path finds shown objects only: down from the screen.
        engine::GameObject* screen = engine::GameObject::Find("IronSourceAdsManagers/AdScreen");
        engine::Transform* part = screen ? screen->GetTransform()->Find(path) : nullptr;
        return part ? part->GetGameObject() : nullptr;
    }
    bool Shown(const std::string& path)
    {
        engine::GameObject* go = Part(path);
        return go && go->ActiveInHierarchy();
    }
    // Needs the path of an existing part that has a Text component; nothing is checked here.
    std::string TextOf(const std::string& path) { return Part(path)->GetComponent<engine::Text>()->GetText(); }
    // A button filling the screen under everything, counting the taps that reach it.
    int* ScreenButton()
    {
        engine::GameObject* canvas = engine::GameObject::CreateWithTransform("Menu", "RectTransform");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::CreateWithTransform("Play", "RectTransform");
        go->GetTransform()->SetParent(canvas->GetTransform());
        auto* rt = engine::RectTransform::Cast(go->GetTransform());
        // Anchors from 0,0 to 1,1 with a zero size delta stretch the button over its whole parent.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        go->AddComponent<engine::Image>();
        // The fixture owns the counter while the listener and the test hold plain pointers to it.
        // Call this once per test: a second call would delete the counter that the first listener
        // still writes to.
        auto* taps = new int(0);
        taps_.reset(taps);
        go->AddComponent<engine::Button>()->onClick.AddListener([taps] { ++*taps; });
        return taps;
    }
    void TapMiddle()
    {
        // The point 640, 360 is the centre of a 1280 by 720 screen. The ten frames afterwards let
        // the script deliver the tap before the counter is read.
        Eng().GetSystem<engine::InputScriptRunner>()->Run(engine::InputScript().TapAt({640, 360}));
        Step(10);
    }
    std::unique_ptr<int> taps_;
};

TEST_F(SimulatedAdScreenTest, AnOpenAdCoversTheScreenTakesTheTapsAndCountsDownOnRealTime)
{
    engine::AdSimulationSettings settings;
    // Both times are set explicitly because the expected countdown texts start from them.
    settings.interstitialShowTime = 5.0f;
    settings.rewardedVideoShowTime = 15.0f;
    Ads().Configure(settings);
    ASSERT_TRUE(AdNetworkAdapter::Instance());
    int* taps = ScreenButton();
    Run(3);  // loaded
    ASSERT_TRUE(Part("FullScreen"));
    EXPECT_FALSE(Shown("FullScreen"));
    // Proves that the button reacts while no ad is open; otherwise the blocked tap below would
    // prove nothing.
    TapMiddle();
    EXPECT_EQ(*taps, 1);

    Ads().ShowInterstitial();
    Step();
    ASSERT_TRUE(Shown("FullScreen"));
    EXPECT_EQ(TextOf("FullScreen/Card/Title"), "ADVERTISEMENT");
    EXPECT_EQ(TextOf("FullScreen/Card/Countdown"), "Closes in 5 s");
    TapMiddle();
    EXPECT_EQ(*taps, 1) << "the menu under an open ad takes no tap";
    // Game time stopped (a paused level) does not hold the ad: it closes on real time.
    engine::Time::SetTimeScale(0);
    Run(2);
    EXPECT_EQ(TextOf("FullScreen/Card/Countdown"), "Closes in 3 s");
    // Together with the 2 seconds above this makes 5.5, past the 5-second show time.
    Run(3.5);
    EXPECT_FALSE(Shown("FullScreen"));
    engine::Time::SetTimeScale(1);
    TapMiddle();
    EXPECT_EQ(*taps, 2);

    ASSERT_TRUE(Ads().IsRewardedVideoAvailable());
    Ads().ShowRewardedVideo();
    Step();
    EXPECT_TRUE(Shown("FullScreen"));
    EXPECT_EQ(TextOf("FullScreen/Card/Title"), "REWARDED VIDEO");
    EXPECT_EQ(TextOf("FullScreen/Card/Countdown"), "Your reward comes in 15 s");
    Run(16);
    EXPECT_FALSE(Shown("FullScreen"));
}

TEST_F(SimulatedAdScreenTest, TheBannerStripFollowsTheBannersEdgeAndHidesUnderAnOpenAd)
{
    Ads().Configure(engine::AdSimulationSettings{});
    ASSERT_TRUE(AdNetworkAdapter::Instance());
    Run(3);
    // The strip's edge is read from its vertical anchor: 1 is the top of the screen, 0 the bottom.
    auto edge = [&] { return engine::RectTransform::Cast(Part("Banner")->GetTransform())->GetAnchorMin().y; };
    struct Case {
        engine::AdBannerPosition position;
        float edge;
    } cases[] = {{engine::AdBannerPosition::Top, 1.0f}, {engine::AdBannerPosition::Bottom, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        // The second row loads its banner while the first is still displayed, so the strip has to
        // move without being hidden in between.
        Ads().LoadBanner(engine::AdBannerSize::Smart, c.position);
        Ads().DisplayBanner();
        Run(2);
        ASSERT_TRUE(Ads().IsBannerVisible());
        ASSERT_TRUE(Shown("Banner"));
        EXPECT_EQ(edge(), c.edge);
    }
    Ads().ShowInterstitial();
    Step();
    EXPECT_FALSE(Shown("Banner"));
    EXPECT_TRUE(Shown("FullScreen"));
    // Six seconds must outlast the default interstitial show time. The strip then has to return by
    // itself, as nothing asks for the banner again.
    Run(6);
    EXPECT_TRUE(Shown("Banner"));
    Ads().HideBanner();
    Step();
    EXPECT_FALSE(Shown("Banner"));
}

}  // namespace
