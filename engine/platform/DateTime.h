#pragma once
#include <chrono>
#include <string>

namespace engine {

/// A calendar date and time of day, local or UTC, as the device reports it.
struct DateTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;   ///< 0 to 23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfYear = 1;         ///< 1 (1 January) to 366
    int dayOfWeek = 4;         ///< 0 Sunday to 6 Saturday
    int utcOffsetSeconds = 0;  ///< local time minus UTC; 0 for a UTC value

    /// The calendar fields of the instant `time` on a clock `utcOffsetSeconds` ahead of UTC.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point time, int utcOffsetSeconds);
    /// The instant these fields stand for (year, month, day, time of day and offset; the derived
    /// day of year and weekday are not read). Fields out of range carry over, as 24:00 is the next day.
    std::chrono::system_clock::time_point ToTimePoint() const;
    /// Seconds since midnight, with the milliseconds as a fraction.
    double SecondsSinceMidnight() const;
    /// "YYYY-MM-DD HH:MM:SS".
    std::string ToString() const;
    /// ISO 8601 with milliseconds and offset: "2024-01-01T00:00:00.000Z" or "...+02:00".
    std::string ToIsoString() const;
    bool operator==(const DateTime&) const = default;
};

}  // namespace engine
