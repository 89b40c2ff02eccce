/*
 * Checks how fuel drains during play, refills by the device clock, also across a relaunch, and
 * reads as a percentage. The usual order is to write the settings and the amount into the user
 * data, fetch OilAdder, step a frame, and then move time. Draining follows stepped game time,
 * while refilling follows the test clock, so the two can be moved apart. OilAdder and the tests
 * share the amount through the user data, and the refill's time stamp sits in the settings store,
 * where it outlives a relaunch.
 */
#include "engine/core/GameObject.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/CalendarClock.h"
#include "game/frontend/OilAdder.h"
#include "tests/support/EngineFixture.h"

namespace {

class OilAdderTest : public testing_support::EngineTest {
protected:
    // Two levels up from the test content directory, so this fixture runs on the game's own
    // content folder.
    std::string ContentDir() const override { return testing_support::TestContentDir() + "/../../content"; }
};

TEST_F(OilAdderTest, EmptyTankStopsConsumptionOnceAndReadsAsPercent)
{
    std::shared_ptr<GDEUserDataData> user = Main::Sington()->GetUserData();
    ASSERT_TRUE(user);
    user->Set_MaxOil(100.0f);
    user->Set_oilUseEmptyTime(300.0f);
    user->Set_gameOil(0.2f);
    OilAdder* oil = OilAdder::GetSington();
    ASSERT_NE(oil, nullptr);
    EXPECT_EQ(oil->GetGameObject()->GetName(), "OilAdderSington");
    Step(1, 0.1);
    // 100 units spread over 300 s make 1/3 unit per one-second consumption step.
    EXPECT_NEAR(oil->DecreaseOilPerStep, 1.0f / 3.0f, 1e-5);
    oil->decreaseOil = true;

    // 0.2 - 1/3 is about -0.13. The amount may stay below zero for one step, with decreaseOil
    // still on.
    Step(10, 0.1);  // first step: below 0
    EXPECT_LT(user->gameOil(), 0.0f);
    EXPECT_TRUE(oil->decreaseOil);
    Step(10, 0.1);  // second step: 0, and the refuel offer 0.1 s later
    Step(2, 0.1);
    // The second step brings the amount back to exactly 0 and switches the drain off. postOnBuyOil
    // is false once the refuel offer has gone out.
    EXPECT_FLOAT_EQ(user->gameOil(), 0.0f);
    EXPECT_FALSE(oil->decreaseOil);
    EXPECT_FALSE(oil->postOnBuyOil);
    EXPECT_FLOAT_EQ(OilAdder::OilPesent(), 0.0f);

    // 25 of 50 reads as 50, so the percentage follows the current MaxOil and not a fixed 100.
    user->Set_MaxOil(50.0f);
    user->Set_gameOil(25.0f);
    EXPECT_FLOAT_EQ(OilAdder::OilPesent(), 50.0f);
}

}  // namespace

#include <cmath>

#include "engine/scene/SceneManager.h"
#include "game/core/TimeManager.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class OilRefillTest : public frontend_test::FrontendTest {};

// The game data gives MaxOil 100 and oilAddTime 3000: one unit every 30 s.
TEST_F(OilRefillTest, OfflineRefillAcrossARelaunch)
{
    // Whole intervals count: 620 s holds 20 of 30 s, so 50 becomes 70. 3600 s would give 120
    // units, but 90 stops at 100. A clock set back a day pays nothing at the start, yet the next
    // interval still pays one unit. Inside a level neither check sees a gain.
    struct Case {
        const char* name;
        int startMonth, startDay, startHour, startMinute;
        double closed;  // seconds between closing (with a tick due) and the next start
        float startOil;
        bool inLevel;
        float afterStart;
        float afterNextInterval;
    } cases[] = {
        {"ten minutes twenty", 6, 1, 12, 0, 620.0, 50.0f, false, 70.0f, 71.0f},
        {"across New Year", 12, 31, 23, 55, 600.0, 10.0f, false, 30.0f, 31.0f},
        {"capped at the top", 6, 1, 12, 0, 3600.0, 90.0f, false, 100.0f, 100.0f},
        {"full tank", 6, 1, 12, 0, 620.0, 100.0f, false, 100.0f, 100.0f},
        {"clock set back a day", 6, 1, 12, 0, -86400.0, 50.0f, false, 50.0f, 51.0f},
        {"started inside a level", 6, 1, 12, 0, 620.0, 50.0f, true, 50.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the steps because start fills it in and check reads it later, both by
        // reference.
        OilAdder* oil = nullptr;
        RefillSteps steps;
        steps.prepare = [&] { User().Set_gameOil(c.startOil); };
        steps.start = [&] { oil = OilAdder::GetSington(); };
        steps.reopen = [&] {
            if (!c.inLevel) return;
            engine::SceneManager::Get()->LoadScene("ingame");
            Step(1);
        };
        steps.check = [&](int moment) {
            EXPECT_FLOAT_EQ(User().gameOil(), moment < 2 ? c.afterStart : c.afterNextInterval) << moment;
            if (moment == 2) {
                // The stamp may lie at most one 30 s interval ahead of the clock.
                EXPECT_LE(oil->lastLifeTime, CalendarClock::NowSeconds() + 30.0);
            }
        };
        RunOfflineRefill(c.startMonth, c.startDay, c.startHour, c.startMinute, 30.0, c.closed, steps);
    }
}

// Three intervals of 30 s really pass in either round, so 50 ends at 53 although the clock also
// jumps a year back and a year forward.
TEST_F(OilRefillTest, ClockSetBackAndRestoredPaysOnlyTheTimeThatPassed)
{
    constexpr double kYear = 365.0 * 86400.0;
    for (bool relaunch : {false, true}) {
        SCOPED_TRACE(relaunch ? "across relaunches" : "while running");
        Store().DeleteAll();
        clock->SetLocal(2026, 6, 1, 12, 0);
        RelaunchWithClock();
        User().Set_gameOil(50.0f);
        OilAdder::GetSington();
        Step(1);
        const std::string tick = Store().GetString("lastRemainTime_Oil", "");
        clock->Advance(-kYear);
        if (relaunch) RelaunchWithClock();
        OilAdder::GetSington();
        Step(1);
        // Turning the clock back must leave the stored stamp alone; a stamp moved back with it
        // would make the return look like a year of absence.
        EXPECT_EQ(Store().GetString("lastRemainTime_Oil", ""), tick);
        for (int i = 0; i < 2; ++i) {  // the back-dated clock still pays as time passes
            clock->Advance(30.0);
            Step(1);
        }
        EXPECT_FLOAT_EQ(User().gameOil(), 52.0f);
        // The clock now reads about 60 s past the stored stamp. Those two intervals were already
        // paid on the back-dated clock, and counting them again would give 54.
        clock->Advance(kYear);
        if (relaunch) RelaunchWithClock();
        OilAdder::GetSington();
        Step(1);
        EXPECT_FLOAT_EQ(User().gameOil(), 52.0f);
        clock->Advance(30.0);
        Step(1);
        EXPECT_FLOAT_EQ(User().gameOil(), 53.0f);
    }
}

TEST_F(OilRefillTest, RefillRunsOnTheDeviceClockWhileConsumptionWaitsOnGameTime)
{
    User().Set_gameOil(50.0f);
    OilAdder* oil = OilAdder::GetSington();
    Step(1);
    oil->decreaseOil = true;
    // At scale 0 the drain gets no time. The 3 s of frames below would otherwise cost three steps
    // of 1/3, one whole unit.
    TimeManager::Set_scale(0.0f);
    clock->Advance(90.0);  // two whole intervals past the tick
    Step(30, 0.1);         // 3 s of frames, no game time
    EXPECT_FLOAT_EQ(User().gameOil(), 52.0f);
    TimeManager::Set_scale(1.0f);
    // 1.1 s of game time covers one consumption step and falls short of a second.
    Step(11, 0.1);
    EXPECT_NEAR(User().gameOil(), 52.0f - 1.0f / 3.0f, 1e-4);
}

TEST_F(OilRefillTest, NonPositiveSettingsAreLoggedAndNeverDivideByZero)
{
    struct Case {
        float maxOil, addTime, useEmptyTime;
    } cases[] = {{0.0f, 3000.0f, 300.0f}, {100.0f, 0.0f, 300.0f}, {100.0f, 3000.0f, 0.0f}};
    for (const Case& c : cases) {
        // The sums are 3300, 400 and 3100, so the trace value alone tells which row failed.
        SCOPED_TRACE(c.maxOil + c.addTime + c.useEmptyTime);
        RelaunchWithClock();
        // Clears earlier messages, so the warning checked below has to come from this row.
        log.Clear();
        User().Set_MaxOil(c.maxOil);
        User().Set_oilAddTime(c.addTime);
        User().Set_oilUseEmptyTime(c.useEmptyTime);
        User().Set_gameOil(10.0f);
        OilAdder* oil = OilAdder::GetSington();
        Step(1);
        oil->decreaseOil = true;
        clock->Advance(600.0);
        Step(15, 0.1);
        EXPECT_TRUE(log.Contains("must be positive", engine::LogLevel::Warning));
        if (c.useEmptyTime <= 0.0f) {  // the drain is off, as the other zero settings switch theirs off
            EXPECT_FLOAT_EQ(oil->DecreaseOilPerStep, 0.0f);
            const float before = User().gameOil();
            Step(20, 0.1);  // two more consumption steps
            EXPECT_FLOAT_EQ(User().gameOil(), before);
        }
        // Float division by zero gives infinity or NaN without stopping the program, so the
        // results are tested for it.
        EXPECT_TRUE(std::isfinite(User().gameOil()));
        EXPECT_TRUE(std::isfinite(oil->remainAddoilTime));
        EXPECT_TRUE(std::isfinite(OilAdder::OilPesent()));
    }
}

}  // namespace
