/*
 * Covers the ad facade's creation, its interstitial chain with the counters and analytics events
 * it leaves, and the delivery of a rewarded video to a receiver component. Every test but the
 * creation one goes through Start, which fixes what the simulated network can fill before the
 * facade exists and drops start-up events afterwards. What follows is then read from the recorded
 * ad calls, the sent events, the store or the log.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/AdSimulationSettings.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/services/ads/SDKComponent.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

// Counts reward callbacks, so a test can tell a single delivery from none or from a repeated one.
class RewardProbe : public SDKComponent {
public:
    int rewards = 0;
    void OnRewardAdCompleted() override { ++rewards; }
};

class SDKManagerTest : public services_test::ServicesTest {
protected:
    /// Configures the simulated network, brings up the facade and runs past the hold-back and the loads.
    SDKManager* Start(bool interstitialFill, bool rewardedFill)
    {
        engine::AdSimulationSettings settings;
        settings.interstitialFill = interstitialFill;
        settings.rewardedVideoFill = rewardedFill;
        Ads().Configure(settings);
        SDKManager* facade = SDKManager::Instance();
        Run(AnalyticsEvent::holdBackSeconds + 1.0);
        // Events from start-up would otherwise mix with those of the call under test, whose list
        // is compared exactly.
        Analytics().ClearEvents();
        return facade;
    }
    // The text must match the recorded form in full, such as "ShowRewardedVideo()" with its
    // parentheses.
    int Count(const std::string& call)
    {
        const auto& calls = Ads().Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(SDKManagerTest, FacadeIsCreatedOnceAndBringsUpItsServices)
{
    SDKManager* facade = SDKManager::Instance();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->GetGameObject()->GetName(), "SDKManager");
    EXPECT_EQ(SDKManager::Instance(), facade);
    // The test creates neither of these objects; asking for the facade brings both up.
    EXPECT_NE(engine::GameObject::Find("FirebaseSington"), nullptr);
    EXPECT_NE(engine::GameObject::Find("PromotSystemManagers"), nullptr);
    EXPECT_TRUE(Ads().IsInitialized());

    // After the facade is destroyed and a frame has passed, Instance() gives null for the rest of
    // the run instead of building a second one, so callers late in a run have to expect null.
    engine::Destroy(facade->GetGameObject());
    Step();
    EXPECT_EQ(SDKManager::Instance(), nullptr);  // once per run
    Relaunch();
    EXPECT_NE(SDKManager::Instance(), nullptr);  // a new run may create it again
}

TEST_F(SDKManagerTest, InterstitialChainTakesTheFirstReadyStepAndCountsUnderTheMenuName)
{
    struct Case {
        const char* label;
        bool interstitialFill;
        bool rewardedFill;
        bool allowReward;
        std::string menu;
        // The event name has the count in place of {0} and underscores for spaces, while the store
        // key keeps the raw pattern: "splashscreen_interstitial popup times {0}" holding 1 goes
        // with the event "splashscreen_interstitial_popup_times_1".
        std::vector<std::string> sent;
        std::string counterKey;  // stored as 1, empty: nothing stored
        int interstitialShows;
        int rewardShows;
    };
    const std::vector<Case> cases = {
        {"network ready",
         true,
         true,
         true,
         "splashscreen",
         {"splashscreen_interstitial_popup_times_1"},
         "splashscreen_interstitial popup times {0}",
         1,
         0},
        {"network ready, no menu", true, false, false, "", {}, "", 1, 0},
        {"nothing ready", false, false, true, "splashscreen", {}, "", 0, 0},
        {"reward not allowed", false, true, false, "splashscreen", {}, "", 0, 0},
        {"reward fallback",
         false,
         true,
         true,
         "splashscreen",
         {"splashscreen_reward_interstitial_popup_times_1"},
         "splashscreen_reward interstitial popup times {0}",
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Start(c.interstitialFill, c.rewardedFill);
        SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, c.menu, c.allowReward);
        EXPECT_EQ(Sent(), c.sent);
        // The row without a menu name shows an interstitial but expects neither an event nor a
        // counter. Each key occurs in one row, which is why the plain value 1 can be expected.
        if (!c.counterKey.empty()) {
            EXPECT_EQ(Store().GetInt(c.counterKey), 1);
        }
        // An empty menu name must not leave a key that starts with the bare separator.
        EXPECT_FALSE(Store().HasKey("_interstitial popup times {0}"));
        EXPECT_EQ(Count("ShowInterstitial"), c.interstitialShows);
        EXPECT_EQ(Count("ShowRewardedVideo()"), c.rewardShows);
        Relaunch();
    }
}

TEST_F(SDKManagerTest, NotReadyListIsSkippedAndLeftUntouched)
{
    Start(false, false);
    PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Instance();
    // Puts the list into its timeout state by hand, so the last check can tell whether the chain
    // reset it in passing.
    list->InitWithCheckTimeout();
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "splashscreen", false);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(list->InCheckTimeout());
}

TEST_F(SDKManagerTest, RewardReachesTheReceiverOnceAndAMissingReceiverIsLogged)
{
    SDKManager* facade = Start(false, true);
    engine::GameObject* go = engine::GameObject::Create("Receiver");
    RewardProbe* probe = go->AddComponent<RewardProbe>();
    facade->WatchRewardAd(probe);
    // Long enough for the video to end and pay out; the exact count also rules out a second
    // delivery in that time.
    Run(20.0);
    EXPECT_EQ(probe->rewards, 1);

    // With no receiver the earlier probe must not be paid in its place: its count stays 1 and the
    // missing target is logged.
    facade->WatchRewardAd(nullptr);
    Run(20.0);
    EXPECT_EQ(probe->rewards, 1);
    EXPECT_TRUE(log.Contains("Null Error rewardResultMessTarget"));
}

TEST_F(SDKManagerTest, WatchRewardWithNothingReadyPlaysNothing)
{
    SDKManager* facade = Start(false, false);
    engine::GameObject* go = engine::GameObject::Create("Receiver");
    RewardProbe* probe = go->AddComponent<RewardProbe>();
    facade->WatchRewardAd(probe);
    Run(20.0);
    EXPECT_EQ(probe->rewards, 0);
    // A reward count of 0 would also fit a video that played without paying, so the call list is
    // checked too.
    EXPECT_EQ(Count("ShowRewardedVideo()"), 0);
}

}  // namespace
