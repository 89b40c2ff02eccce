/*
 * Tests the buttons that pay the player for a watched video: one with a limit and a wait, one
 * without a wait, the shop's coins, the general click-and-reward button and the level skip. Two
 * kinds of time matter: a manual wall clock measures the long waits, and the engine's real time
 * runs the short guard against doubled reward events. Counts and wait ends live in the store and
 * so outlast Relaunch(), after which the clock must be installed again and the buttons rebuilt.
 * Some tests call the reward callback directly, others play a simulated video through the facade.
 */
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalDevice.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Loading.h"
#include "game/core/Main.h"
#include "game/services/ads/RewardWatchAdButton.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/ShopWacthAd.h"
#include "game/services/ads/WatchADsGetRewardNoWait.h"
#include "game/services/ads/WatchADsToSkipLevel.h"
#include "game/services/ads/WatchAdGetReward.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using engine::GameObject;

class WatchAdButtonsTest : public services_test::ServicesTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    void SetUp() override
    {
        ServicesTest::SetUp();
        InstallClock();
    }
    // The clock belongs to the fixture and is handed to the device of each new run, so wall time
    // carries on over a relaunch instead of starting again.
    void InstallClock()
    {
        dynamic_cast<engine::LocalDevice&>(engine::PlatformServices::Current()->GetDevice()).SetClock(clock);
    }
    void RelaunchWithClock()
    {
        Relaunch();
        InstallClock();
    }
    engine::Button* NewButton(const char* name)
    {
        GameObject* go = GameObject::CreateWithTransform(name, "RectTransform");
        return go->AddComponent<engine::Button>();
    }
    /// A reward button with its three state buttons and countdown text, started, a video available.
    WatchAdGetReward* RewardButton()
    {
        SDKManager::Instance();
        // Gives the simulated network time to load a video, so the button starts with one
        // available.
        Run(3.0);
        GameObject* go = GameObject::Create("FuelReward");
        // The object stays inactive while the fields are filled, so that the component starts with
        // its key word, buttons and text in place.
        go->SetActive(false);
        auto* reward = go->AddComponent<WatchAdGetReward>();
        // The key word is the prefix of the store keys, as in "FuelCanWatchTimes". A button built
        // after a relaunch with the same word picks up the earlier count and wait.
        reward->keyWord = "Fuel";
        reward->watchAdButton = NewButton("Watch");
        reward->waitAdButton = NewButton("Wait");
        reward->noAdButton = NewButton("NoAd");
        reward->text = GameObject::Create("Countdown")->AddComponent<engine::Text>();
        reward->OnReward.AddListener([this] { ++rewards; });
        go->SetActive(true);
        Step();
        return reward;
    }
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->GetGameObject()->ActiveSelf(); }

    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>();
    int rewards = 0;
};

// Three rewards start a ten-minute wait on the wall clock; it holds across a relaunch and across
// midnight of New Year's Eve, and a clock set far back cannot stretch it.
TEST_F(WatchAdButtonsTest, WatchCountsAndWaitsSurviveRelaunchesAndDayChanges)
{
    // A ten-minute wait from 23:55 ends at 00:05 in the next year, so a comparison by time of day
    // alone would go wrong.
    clock->SetLocal(2024, 12, 31, 23, 55, 0);
    WatchAdGetReward* reward = RewardButton();
    ASSERT_TRUE(Shown(reward->watchAdButton));
    EXPECT_FALSE(Shown(reward->waitAdButton));

    engine::Time::SetTimeScale(0.0f);  // the doubled-reward guard runs on real time
    reward->OnRewardAdCompleted();
    reward->OnRewardAdCompleted();
    EXPECT_EQ(rewards, 1) << "two reward events within half a second grant once";
    EXPECT_EQ(Store().GetInt("FuelCanWatchTimes"), 1);
    // Forty frames have to take longer than the half-second guard, or the next reward would be
    // swallowed as a double.
    Step(40);
    reward->OnRewardAdCompleted();
    Step(40);
    reward->OnRewardAdCompleted();
    EXPECT_EQ(rewards, 3);
    engine::Time::SetTimeScale(1.0f);
    // The third reward starts the wait: the permission drops to 0 and the count begins again. The
    // default of 1 is the opposite of the expected value, so a missing key fails the check.
    EXPECT_EQ(Store().GetInt("FuelCanWatch", 1), 0);
    EXPECT_EQ(Store().GetInt("FuelCanWatchTimes"), 0);
    // One second off the 600 of the wait leaves 599, shown as 09:59.
    clock->Advance(1.0);
    Step();
    EXPECT_TRUE(Shown(reward->waitAdButton));
    EXPECT_FALSE(Shown(reward->watchAdButton));
    EXPECT_EQ(reward->text->GetText(), "09:59");

    struct Phase {
        double advance;
        bool relaunch;
        bool waiting;
        const char* countdown;
    };
    // The advances add up from 599 seconds left: minus 300 is 299, or 04:59; minus 298 is 1, or
    // 00:01; minus 2 goes past the end.
    const Phase phases[] = {
        {300.0, true, true, "04:59"},  // past midnight, after a relaunch
        {298.0, false, true, "00:01"},
        {2.0, true, false, nullptr},  // over while closed: ends on the first frame
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.advance);
        clock->Advance(p.advance);
        if (p.relaunch) {
            RelaunchWithClock();
            // Building the button runs three seconds of frames, but the manual clock stands still
            // meanwhile, so the expected countdown stays exact.
            reward = RewardButton();
        } else {
            Step();
        }
        EXPECT_EQ(reward->Waiting(), p.waiting);
        EXPECT_EQ(Shown(reward->waitAdButton), p.waiting);
        if (p.countdown) {
            EXPECT_EQ(reward->text->GetText(), p.countdown);
        }
    }
    EXPECT_EQ(Store().GetInt("FuelCanWatch", 0), 1);
    EXPECT_TRUE(Shown(reward->watchAdButton));

    // A wait longer than waitTime is not a wait: the clock went back, or the stored end is damaged.
    for (const char* stored : {"", "garbage"}) {
        SCOPED_TRACE(stored);
        reward->OnRewardAdCompleted();
        Step(40);
        reward->OnRewardAdCompleted();
        Step(40);
        reward->OnRewardAdCompleted();
        ASSERT_TRUE(reward->Waiting());
        // One pass overwrites the stored end with unreadable text. The other moves the clock back
        // 86400 seconds, a full day, which puts the stored end about 87000 seconds ahead, far
        // beyond the ten minutes a wait may last.
        if (*stored) {
            ASSERT_TRUE(static_cast<bool>(Store().SetString("FuelLastReTime", stored)));
        } else {
            clock->Advance(-86400.0);
        }
        RelaunchWithClock();
        // The newly started button reads the stored state afresh; it must drop the wait and offer
        // the video again.
        reward = RewardButton();
        EXPECT_FALSE(reward->Waiting());
        EXPECT_TRUE(Shown(reward->watchAdButton));
        Step(40);
    }
}

TEST_F(WatchAdButtonsTest, NoWaitRewardGuardRunsOnRealTimeSoAFrozenGameTakesTheNextVideo)
{
    SDKManager::Instance();
    Run(3.0);
    GameObject* go = GameObject::Create("NoWait");
    go->SetActive(false);
    auto* button = go->AddComponent<WatchADsGetRewardNoWait>();
    button->watchAdButton = NewButton("Watch");
    button->noAdButton = NewButton("NoAd");
    button->OnReward.AddListener([this] { ++rewards; });
    go->SetActive(true);
    Step();
    EXPECT_TRUE(Shown(button->watchAdButton));

    // With game time stopped, a guard measured in game time would not run out, and the last call
    // below would go unpaid.
    engine::Time::SetTimeScale(0.0f);
    button->OnRewardAdCompleted();
    EXPECT_FALSE(Shown(button->watchAdButton)) << "hidden until the next frame reads readiness";
    button->OnRewardAdCompleted();
    EXPECT_EQ(rewards, 1);
    Step(40);
    button->OnRewardAdCompleted();
    EXPECT_EQ(rewards, 2) << "a second genuine video is paid while the game stands still";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(WatchAdButtonsTest, ShopButtonPaysItsCoinsThroughAWatchedVideoAndCountsTowardsItsWait)
{
    SDKManager* facade = SDKManager::Instance();
    Run(3.0);
    std::shared_ptr<GDEUserDataData> user = Main::Sington()->GetUserData();
    ASSERT_TRUE(user);
    const int before = user->money();
    auto* shop = GameObject::Create("Shop")->AddComponent<ShopWacthAd>();
    Step();
    EXPECT_TRUE(shop->nowAdState);
    facade->WatchRewardAd(shop);
    Run(20.0);
    EXPECT_EQ(user->money(), before + 1000);
    // The shop's count is stored without a key word prefix. One reward is counted but does not yet
    // start a wait.
    EXPECT_EQ(Store().GetInt("CanWatchTimes"), 1);
    EXPECT_FALSE(shop->Waiting());
    EXPECT_TRUE(log.Contains("ShopOnRewardAdCompleted -> Add Coin Count :1000"));
}

TEST_F(WatchAdButtonsTest, RewardButtonHandsClicksToItsOwnerOrShowsTheTip)
{
    // No time is run after this, so no video has loaded and the first click meets the unavailable
    // case.
    SDKManager* facade = SDKManager::Instance();
    GameObject* go = GameObject::Create("Skip");
    auto* button = go->AddComponent<RewardWatchAdButton>();
    GameObject* on = GameObject::Create("On");
    GameObject* off = GameObject::Create("Off");
    button->adStateAvailableText = on->AddComponent<engine::Text>();
    button->adStateNoAvailableText = off->AddComponent<engine::Text>();
    button->SetAdState();
    EXPECT_FALSE(on->ActiveSelf()) << "the unavailable look shows first";
    EXPECT_TRUE(off->ActiveSelf());

    int clicks = 0, granted = 0;
    // The owner decides what a click does. Passing the button itself as receiver closes the
    // circle: when the video ends, the facade calls the button back and it runs
    // finishWatchAdAction.
    button->availableActionButton = [&](RewardWatchAdButton* b) {
        ++clicks;
        facade->WatchRewardAd(b);
    };
    button->finishWatchAdAction = [&] { ++granted; };
    button->OnClickWatchVideo();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(InfoWindowsCtrl::sington) << "no video yet: the tip";
    // Removes the tip raised by the first click before the available case is played.
    InfoWindowsCtrl::ClearInfo();

    Run(3.0);
    // SetAdState is not called again here, so the button has to notice the loaded video by itself.
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    button->OnClickWatchVideo();
    EXPECT_EQ(clicks, 1);
    Run(20.0);
    EXPECT_EQ(granted, 1);
}

}  // namespace

namespace {

TEST_F(WatchAdButtonsTest, SkippingALevelByVideoPlaysTheNextOrGoesBackToTheCoverAfterTheLast)
{
    struct Case {
        int level;          // 0: the last level of the data
        const char* loads;  // the loading scene's target
        int levelAfter;     // 0: unchanged
    };
    // Finds the last level by trying keys upwards from 2 until one is missing, which relies on
    // levels numbered without a gap.
    int last = 1;
    while (GDEDataExtensions::ExistKey(Main::GetLevelDataKey(last + 1))) ++last;
    const Case cases[] = {{1, "", 2}, {0, "Cover", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::shared_ptr<GDEUserDataData> user = Main::Sington()->GetUserData();
        ASSERT_TRUE(user);
        const int level = c.level ? c.level : last;
        user->Set_nowlevel(level);
        // The name is static, so a value left from earlier would otherwise pass for this row's
        // result.
        Loading::loadName.clear();
        GameObject* go = GameObject::Create("Skip");
        go->SetActive(false);
        auto* skip = go->AddComponent<WatchADsToSkipLevel>();
        skip->watchADToSkipLevel = GameObject::Create("SkipButton")->AddComponent<RewardWatchAdButton>();
        go->SetActive(true);
        Step();
        // Skips the video and calls the button's reward callback directly. The skip component has
        // to have started by now, since it is what turns the reward into a level change.
        skip->watchADToSkipLevel->OnRewardAdCompleted();  // the video paid out
        EXPECT_EQ(user->nowlevel(), c.levelAfter ? c.levelAfter : level);
        if (*c.loads) {
            EXPECT_EQ(Loading::loadName, c.loads);
        } else {
            EXPECT_FALSE(Loading::loadName.empty()) << "the current scene again, through the loading scene";
        }
        RelaunchWithClock();
    }
}

}  // namespace
