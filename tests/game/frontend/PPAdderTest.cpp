/*
 * Checks that lives come back by the device clock, one per ppAddTime, both while the game runs and
 * while it is closed, and that the count stays between 0 and maxPP. Tests put lives into the user
 * data, fetch PPAdder, give it a frame, then move the clock and read the count back. The count is
 * held in the user data, in PPAdder's playerLife and in the settings store, and these have to
 * agree.
 */
#include "game/frontend/CalendarClock.h"
#include "game/frontend/PPAdder.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class PPAdderTest : public frontend_test::FrontendTest {};

TEST_F(PPAdderTest, LivesComeBackOfflineAcrossARelaunch)
{
    // At 600 s per life, 2100 s is 3.5 intervals, so 1 life becomes 4. 6000 s would add 10 lives
    // but stops at the maximum of 5. A clock set back pays nothing at the start and one life after
    // the next interval.
    struct Case {
        const char* name;
        int startMonth, startDay, startHour, startMinute;
        double closed;
        int startLives, maxLives;
        int afterStart;
        int afterNextInterval;
    } cases[] = {
        {"thirty five minutes", 6, 1, 12, 0, 2100.0, 1, 9, 4, 5},
        {"across New Year", 12, 31, 23, 50, 1200.0, 1, 9, 3, 4},
        {"up to the maximum", 6, 1, 12, 0, 6000.0, 1, 5, 5, 5},
        {"at the maximum", 6, 1, 12, 0, 2100.0, 5, 5, 5, 5},
        {"clock set back", 6, 1, 12, 0, -86400.0, 1, 9, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PPAdder* lives = nullptr;
        RefillSteps steps;
        steps.prepare = [&] {
            User().Set_ppAddTime(600.0f);
            User().Set_maxPP(c.maxLives);
            User().Set_gamePP(c.startLives);
        };
        steps.start = [&] { lives = PPAdder::GetSington(); };
        steps.check = [&](int moment) {
            EXPECT_EQ(User().gamePP(), moment < 2 ? c.afterStart : c.afterNextInterval) << moment;
            if (moment == 0) {
                EXPECT_EQ(lives->playerLife, c.afterStart);
                // The default of -1 can't be a real count, so a missing entry fails here and isn't
                // mistaken for zero lives.
                EXPECT_EQ(Store().GetInt("playerLife", -1), c.afterStart);
            }
            if (moment == 1) {
                EXPECT_NEAR(lives->nowLifeWaitTime, 1.0f, 1e-3);
            }
        };
        RunOfflineRefill(c.startMonth, c.startDay, c.startHour, c.startMinute, 600.0, c.closed, steps);
    }
}

TEST_F(PPAdderTest, ClockSetBackAndRestoredPaysOnlyTheTimeThatPassed)
{
    constexpr double kYear = 365.0 * 86400.0;
    for (bool relaunch : {false, true}) {
        SCOPED_TRACE(relaunch ? "across relaunches" : "while running");
        Store().DeleteAll();
        clock->SetLocal(2026, 6, 1, 12, 0);
        RelaunchWithClock();
        User().Set_ppAddTime(600.0f);
        User().Set_maxPP(9);
        User().Set_gamePP(1);
        PPAdder::GetSington();
        Step(1);
        const std::string tick = Store().GetString("lastRemainTime", "");
        clock->Advance(-kYear);
        if (relaunch) RelaunchWithClock();
        PPAdder::GetSington();
        Step(1);
        EXPECT_EQ(Store().GetString("lastRemainTime", ""), tick);
        clock->Advance(600.0);
        Step(1);
        EXPECT_EQ(User().gamePP(), 2);
        // Back on the right date, the clock is about 600 s past the stored stamp. That life was
        // paid while the clock was back-dated, and paying it again would give 3.
        clock->Advance(kYear);
        if (relaunch) RelaunchWithClock();
        PPAdder::GetSington();
        Step(1);
        EXPECT_EQ(User().gamePP(), 2);
        clock->Advance(600.0);
        Step(1);
        EXPECT_EQ(User().gamePP(), 3);
    }
}

TEST_F(PPAdderTest, CountStaysWithinZeroAndTheMaximumAndAZeroIntervalIsGuarded)
{
    User().Set_maxPP(3);
    User().Set_gamePP(2);
    PPAdder* lives = PPAdder::GetSington();
    Step(1);
    // 2 + 5 stops at the maximum of 3, and five decreases from 3 stop at 0.
    lives->AddPlayerLife(5);
    EXPECT_EQ(User().gamePP(), 3);
    for (int i = 0; i < 5; ++i) lives->DecreasePLayerLife();
    EXPECT_EQ(User().gamePP(), 0);
    EXPECT_EQ(lives->playerLife, 0);

    // The count stands at 0 of 3, so a life paid by mistake during the 3600 s would show.
    User().Set_ppAddTime(0.0f);
    RelaunchWithClock();
    PPAdder::GetSington();
    Step(1);
    clock->Advance(3600.0);
    Step(2);
    EXPECT_EQ(User().gamePP(), 0);
    EXPECT_TRUE(log.Contains("ppAddTime must be positive", engine::LogLevel::Warning));
}

}  // namespace
