/*
 * Checks how words and counters become sent event names, and what happens to events logged in the
 * first seconds of a run. A test logs through the static calls of AnalyticsEvent, lets time pass
 * with Run or Step, and reads what went out through Sent(). Counters are written to Store() at
 * once, while events logged too early wait in FirebaseSington, which also keeps them in a pending
 * file for the next start. Tests about names alone must call PastHoldBack() first, or Sent() would
 * still be empty.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "game/services/analytics/FirebaseSington.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using services_test::ServicesTest;

class AnalyticsEventTest : public ServicesTest {
protected:
    /// Moves past the start-up hold-back so events go out at once.
    void PastHoldBack() { Run(AnalyticsEvent::holdBackSeconds + 0.5); }
};

TEST_F(AnalyticsEventTest, NamesAreJoinedTrimmedAndStartWithALetter)
{
    PastHoldBack();
    struct Case {
        std::vector<std::string> words;
        std::string sent;
    };
    // Words are joined with one underscore and empty ones leave no gap, so {"A", "", "C"} gives
    // A_C rather than A__C. Outer spaces are trimmed and each inner space becomes its own
    // underscore, which is why two spaces in " Show  Menu " give two underscores. A name starting
    // with a digit gets the Event_ prefix, and hyphens and colons pass through unchanged.
    const std::vector<Case> cases = {
        {{"A", "", "C"}, "A_C"},
        {{"A", "B", ""}, "A_B"},
        {{" Show  Menu "}, "Show__Menu"},
        {{"7 Days"}, "Event_7_Days"},
        {{"Unlock", "GameMode", "ByWatch Ad", "Clicked"}, "Unlock_GameMode_ByWatch_Ad_Clicked"},
        {{"a-b:9"}, "a-b:9"},
    };
    for (const Case& c : cases) {
        // Drops the previous case's event, since the check below compares the whole sent list.
        Analytics().ClearEvents();
        AnalyticsEvent::LogEventName(c.words);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << c.sent;
    }
    EXPECT_TRUE(log.Contains("Event Name Start with letter, change from 7_Days to Event_7_Days --> "));

    Analytics().ClearEvents();
    // Spaces alone trim down to nothing: that is reported in the log and no event goes out.
    AnalyticsEvent::LogEventName(std::string("   "));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(log.Contains("Error Empty Event Name. "));
}

TEST_F(AnalyticsEventTest, WordHelpersSendTheirFixedWords)
{
    PastHoldBack();
    Analytics().ClearEvents();
    AnalyticsEvent::LogUnlockItemClickEvent("Vehicle", "car2", AnalyticsEvent::_byWatchAd);
    AnalyticsEvent::LogUnlockGameModeShowMenu("Free", AnalyticsEvent::_byCoins);
    AnalyticsEvent::LogItemShowMenuEvent(AnalyticsEvent::_addOil);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Unlock_Vehicle_car2_ByWatch_Ad_Clicked",
                                                "GameModeFree_ByCoins_Show_Menu", "Add_Oil_Show_Menu"}));
}

TEST_F(AnalyticsEventTest, CountersAreStoredUnderTheTemplateAndNumberTheEvent)
{
    PastHoldBack();
    Analytics().ClearEvents();
    AnalyticsEvent::LogEventCount("rating display times {0}");
    AnalyticsEvent::LogEventCount("rating display times {0}");
    AnalyticsEvent::LogEventCount("level done");
    // The two-part call stores its counter under both parts joined with an underscore, while the
    // single string below keeps its space. They are therefore two separate counters, each reaching
    // 1, although both send the same event name.
    AnalyticsEvent::LogEventCount("splashscreen", "house-ad page popup times {0}");
    AnalyticsEvent::LogEventCount("splashscreen house-ad page popup times {0}");
    // An empty template, or an empty first part, sends nothing and must not leave a counter
    // behind, such as one under a key starting with an underscore.
    AnalyticsEvent::LogEventCount("");
    AnalyticsEvent::LogEventCount("", "interstitial popup times {0}");

    EXPECT_EQ(Sent(), (std::vector<std::string>{"rating_display_times_1", "rating_display_times_2", "level_done_1",
                                                "splashscreen_house-ad_page_popup_times_1",
                                                "splashscreen_house-ad_page_popup_times_1"}));
    EXPECT_EQ(Store().GetInt("rating display times {0}"), 2);
    EXPECT_EQ(Store().GetInt("level done"), 1);
    EXPECT_EQ(Store().GetInt("splashscreen_house-ad page popup times {0}"), 1);
    EXPECT_EQ(Store().GetInt("splashscreen house-ad page popup times {0}"), 1);
    EXPECT_FALSE(Store().HasKey("_interstitial popup times {0}"));
}

TEST_F(AnalyticsEventTest, CountersSurviveARelaunch)
{
    AnalyticsEvent::LogEventCount("exit page display times {0}");
    Relaunch();
    PastHoldBack();
    Analytics().ClearEvents();
    AnalyticsEvent::LogEventCount("exit page display times {0}");
    EXPECT_EQ(Sent(), std::vector<std::string>{"exit_page_display_times_2"});
}

TEST_F(AnalyticsEventTest, EarlyEventIsHeldUntilElevenSecondsEvenAtTimeScaleZero)
{
    // Logging at 3.5 s leaves 7.5 s of the 11 s hold-back, the delay named in the log line below.
    Run(3.5);
    engine::Time::SetTimeScale(0.0f);
    AnalyticsEvent::LogEventCount("rating display times {0}");
    // The counter is stored at once; only the sending waits.
    EXPECT_EQ(Store().GetInt("rating display times {0}"), 1);
    EXPECT_TRUE(log.Contains(" delay 7.5s action bacause too early whill cause crash3.5"));
    ASSERT_NE(FirebaseSington::UnSafeSington(), nullptr);
    EXPECT_EQ(FirebaseSington::UnSafeSington()->HeldEventCount(), 1u);

    // The two runs stand on either side of the limit: 3.5 + 7.25 = 10.75 s is still too early, and
    // another 0.5 s reaches 11.25 s.
    Run(7.25);  // 10.75 s after start
    EXPECT_TRUE(Sent().empty());
    Run(0.5);
    EXPECT_EQ(Sent(), std::vector<std::string>{"rating_display_times_1"});
}

TEST_F(AnalyticsEventTest, HeldEventSurvivesClearAllAndASceneChangeAndIsSentOnce)
{
    Run(1.0);
    AnalyticsEvent::LogEventCount("splashscreen display times {0}");
    AnalyticsEvent::LogEventName(std::string("Early Second"));
    // Clearing all tweens and changing scene, twice over, must neither lose the held events nor
    // send them a second time.
    engine::Tweens::ClearAll();
    ASSERT_TRUE(engine::SceneManager::Get()->LoadScene("Second"));
    Run(1.0);
    engine::Tweens::ClearAll();
    ASSERT_TRUE(engine::SceneManager::Get()->LoadScene("First"));
    // Brings the total to 14 s, past the hold-back; both events then go out in the order they were
    // logged.
    Run(12.0);

    EXPECT_EQ(Sent(), (std::vector<std::string>{"splashscreen_display_times_1", "Early_Second"}));
    EXPECT_EQ(FirebaseSington::UnSafeSington()->HeldEventCount(), 0u);
}

TEST_F(AnalyticsEventTest, EventHeldBackWhenTheRunEndsIsSentAfterTheNextStart)
{
    const std::string pending = engine::Application::DataDirectory() + "/" + FirebaseSington::kPendingFile;
    struct Case {
        const char* name;
        const char* damage;  // replaces the pending file before the next start; null keeps it
        std::vector<std::string> sentAfterRestart;
    };
    const std::vector<Case> cases = {
        {"killed early", nullptr, {"level_starts_1"}},
        {"damaged file", "[{\"name\": ", {}},
        {"folder in its place", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();  // a fresh start, inside the hold-back
        // Resets the counters so that each case logs level_starts_1, whatever the case before it
        // stored.
        Store().DeleteAll();
        Run(2.0);
        AnalyticsEvent::LogEventCount("level starts {0}");
        ASSERT_TRUE(std::filesystem::is_regular_file(pending));
        // The engine goes down with the event still held: as far as the file goes, a kill.
        Relaunch();
        // Null leaves the file as written, a non-empty text overwrites it, and an empty text puts
        // a folder at its path so that it cannot be read as a file.
        if (c.damage && *c.damage) {
            std::ofstream(pending) << c.damage;
        } else if (c.damage) {
            std::filesystem::remove(pending);
            std::filesystem::create_directory(pending);
        }
        log.Clear();
        Analytics().ClearEvents();
        // Nothing is logged after this restart, so the holder has to be created here for the
        // pending events to be picked up.
        ASSERT_NE(FirebaseSington::Sington(), nullptr);  // as the start-up scene makes it
        Run(AnalyticsEvent::holdBackSeconds + 1.5);
        EXPECT_EQ(Sent(), c.sentAfterRestart);
        // Sending a restored event does not count it again, so the stored value stays at 1.
        EXPECT_EQ(Store().GetInt("level starts {0}"), 1);
        if (c.damage) {
            EXPECT_TRUE(log.Contains("pending analytics events", engine::LogLevel::Error));
        } else {
            EXPECT_FALSE(std::filesystem::exists(pending));  // sent, so nothing is pending
        }
        // The error code overload keeps a failed clean-up from throwing, and remove_all handles
        // both the file and the folder case.
        std::error_code ec;
        std::filesystem::remove_all(pending, ec);
    }
}

TEST_F(AnalyticsEventTest, HolderConfiguresAnAvailableClientOnce)
{
    FirebaseSington* holder = FirebaseSington::Sington();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(FirebaseSington::Sington(), holder);
    EXPECT_EQ(holder->GetGameObject()->GetName(), "FirebaseSington");
    // The steps before the wait let the holder start its dependency check; those after it let the
    // finished result be applied.
    Step(2);
    Analytics().WaitForDependencyChecks();
    Step(2);
    EXPECT_TRUE(holder->IsConfigured());
    EXPECT_EQ(Analytics().UserId(), "iuvo_wxoa_708");
    EXPECT_EQ(Analytics().UserProperty(engine::AnalyticsClient::kUserPropertySignUpMethod), "Google");
    EXPECT_DOUBLE_EQ(Analytics().SessionTimeoutDuration(), 1800.0);
    EXPECT_TRUE(log.Contains("Enabling data collection."));
}

TEST_F(AnalyticsEventTest, UnavailableClientIsNotConfigured)
{
    // The status has to be set before the holder exists, because creating the holder leads to the
    // check.
    Analytics().SetDependencyStatusForTesting(engine::DependencyStatus::UnavailableOther);
    FirebaseSington* holder = FirebaseSington::Sington();
    Step(2);
    Analytics().WaitForDependencyChecks();
    Step(2);
    EXPECT_FALSE(holder->IsConfigured());
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
}

}  // namespace
