/*
 * Checks the front end's time helpers: duration text, day distances between calendar dates, and
 * the reading of stored dates and ticks. The first two groups are pure calculations and need no
 * engine. The last one uses the fixture's clock and store, because old values are converted
 * relative to today and written back.
 */
#include <limits>

#include "game/frontend/CalendarClock.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class CalendarClockTest : public frontend_test::FrontendTest {};

TEST(CalendarClockFormat, ShowsMinutesBelowAnHourAndTotalHoursAbove)
{
    // Fractions are cut, not rounded, and hours do not wrap at 24: 90000 s is 25 hours. Negative
    // and non-finite input gives 00:00. The text for 1e30 equals 9000000202358128640 s, the float
    // nearest 9e18, which still fits a signed 64-bit integer.
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "00:00"},
                 {59.9f, "00:59"},
                 {307.0f, "05:07"},
                 {3599.0f, "59:59"},
                 {3600.0f, "01:00:00"},
                 {90000.0f, "25:00:00"},
                 {-5.0f, "00:00"},
                 {360000.0f, "100:00:00"},
                 {3661.5f, "01:01:01"},
                 {36000000.0f, "10000:00:00"},
                 {1e30f, "2500000056210591:17:20"},
                 {std::numeric_limits<float>::quiet_NaN(), "00:00"},
                 {std::numeric_limits<float>::infinity(), "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(CalendarClock::FormatDuration(c.seconds), c.text) << c.seconds;
}

TEST(CalendarClockDays, NewYearAndLeapDayAreOneDayAndAYearIsNot)
{
    // Dates are written as year, month and day digits, so plain subtraction would give 8870 for
    // the New Year row instead of 1.
    struct Case {
        int earlier, later;
        long days;
    } cases[] = {{20261231, 20270101, 1},   {20240228, 20240229, 1}, {20240229, 20240301, 1},
                 {20260601, 20270601, 365}, {20260601, 20260601, 0}, {20260602, 20260601, -1}};
    for (const Case& c : cases) EXPECT_EQ(CalendarClock::DaysBetween(c.earlier, c.later), c.days) << c.earlier;
}

TEST_F(CalendarClockTest, OldYearlyValuesAreConvertedOnceAndDamagedOnesFallBack)
{
    // 2026-06-01 12:00 is day 152.
    Store().SetInt("OldDay", 151);
    Store().SetInt("OldLateDay", 300);
    Store().SetInt("NewDay", 20260530);
    EXPECT_EQ(CalendarClock::ReadDate("OldDay", 0), 20260531);
    EXPECT_EQ(CalendarClock::ReadDate("OldLateDay", 0), 20251027);  // after today: last year's
    // The converted date replaces the old value, so the next read finds a full date.
    EXPECT_EQ(Store().GetInt("OldDay", 0), 20260531);
    EXPECT_EQ(CalendarClock::ReadDate("NewDay", 0), 20260530);
    EXPECT_EQ(CalendarClock::ReadDate("Missing", 7), 7);

    const double now = CalendarClock::NowSeconds();
    // Old ticks count seconds within the year, with day 152 counted as 152 whole days. Noon plus
    // one minute is therefore 60 s after now.
    Store().SetString("OldTick", std::to_string(152 * 86400.0 + 43200.0 + 60.0));
    EXPECT_NEAR(CalendarClock::ReadTick("OldTick", 0.0), now + 60.0, 1e-3);
    EXPECT_GT(std::stod(Store().GetString("OldTick")), 1e9);

    Store().SetString("BadTick", "soon");
    EXPECT_DOUBLE_EQ(CalendarClock::ReadTick("BadTick", 42.0), 42.0);
    EXPECT_TRUE(log.Contains("unreadable", engine::LogLevel::Warning));

    // A tick too far ahead is pulled back to 30 s from now; one within that limit is kept.
    EXPECT_DOUBLE_EQ(CalendarClock::ClampTick(now + 1e6, now, 30.0), now + 30.0);
    EXPECT_DOUBLE_EQ(CalendarClock::ClampTick(now + 10.0, now, 30.0), now + 10.0);
}

}  // namespace
