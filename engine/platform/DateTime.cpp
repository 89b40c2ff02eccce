/*
 * Converts between instants and calendar fields with the chrono calendar types, and formats the
 * fields as text. FromTimePoint adds the UTC offset before it splits the time and ToTimePoint
 * subtracts it again, so a value survives the round trip to the millisecond. The text methods
 * print the stored fields as they stand, without carrying over those out of range.
 */
#include "engine/platform/DateTime.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace chr = std::chrono;

DateTime DateTime::FromTimePoint(chr::system_clock::time_point time, int utcOffsetSeconds)
{
    const auto local = chr::time_point_cast<chr::milliseconds>(time) + chr::seconds(utcOffsetSeconds);
    // Floor rounds toward the past, so instants before 1970 still get a time of day counted up
    // from midnight: one second before the epoch at offset 0 is 23:59:59 on 31 December 1969.
    const auto dayStart = chr::floor<chr::days>(local);
    const chr::year_month_day date(dayStart);
    const chr::hh_mm_ss<chr::milliseconds> clock(local - dayStart);
    DateTime out;
    out.year = int(date.year());
    out.month = int(unsigned(date.month()));
    out.day = int(unsigned(date.day()));
    out.hour = int(clock.hours().count());
    out.minute = int(clock.minutes().count());
    out.second = int(clock.seconds().count());
    out.millisecond = int(clock.subseconds().count());
    const chr::sys_days yearStart = chr::year_month_day(date.year(), chr::January, chr::day(1));
    // The difference counts from 0, so 1 February gives 31 + 1 = 32.
    out.dayOfYear = int((dayStart - yearStart).count()) + 1;
    out.dayOfWeek = int(chr::weekday(dayStart).c_encoding());
    out.utcOffsetSeconds = utcOffsetSeconds;
    return out;
}

chr::system_clock::time_point DateTime::ToTimePoint() const
{
    // Month arithmetic on year_month carries into the year, so month 13 is next January.
    const chr::year_month yearMonth = chr::year(year) / chr::January + chr::months(month - 1);
    const chr::sys_days firstOfMonth = yearMonth / chr::day(1);
    // Days are added as a plain duration, so 31 April is 30 days after 1 April, which is 1 May.
    const auto local = firstOfMonth + chr::days(day - 1) + chr::hours(hour) + chr::minutes(minute) +
                       chr::seconds(second) + chr::milliseconds(millisecond);
    return chr::time_point_cast<chr::system_clock::duration>(local - chr::seconds(utcOffsetSeconds));
}

double DateTime::SecondsSinceMidnight() const
{
    return hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0;
}

std::string DateTime::ToString() const
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::string DateTime::ToIsoString() const
{
    char text[48];
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute,
                          second, millisecond);
    if (utcOffsetSeconds == 0) {
        std::snprintf(text + n, sizeof text - std::size_t(n), "Z");
    } else {
        // The sign is printed apart, so the split works on the absolute value: -19800 gives 330
        // minutes, printed as -05:30. Seconds short of a whole minute are dropped.
        const int minutes = std::abs(utcOffsetSeconds) / 60;
        std::snprintf(text + n, sizeof text - std::size_t(n), "%c%02d:%02d", utcOffsetSeconds < 0 ? '-' : '+',
                      minutes / 60, minutes % 60);
    }
    return text;
}

}  // namespace engine
