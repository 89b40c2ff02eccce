#pragma once
#include <string>
#include <string_view>

/// The clocks that run across days and launches (daily bonus, fuel, lives): epoch seconds for ticks
/// and local calendar dates (yyyymmdd) for days, read from the device's injectable clock. Stored
/// values of the older yearly form (day of year x 86400 + seconds since midnight, or a bare day of
/// the year) are read once and rewritten in the current form.
class CalendarClock {
public:
    /// Seconds since 1970-01-01 UTC, fractions included.
    static double NowSeconds();
    /// Today's local date as yyyymmdd.
    static int Today();
    /// Days from `earlier` to `later` (both yyyymmdd); a New Year or a leap day counts as one day.
    static long DaysBetween(int earlier, int later);

    /// The tick stored under `key` as epoch seconds; a yearly-form value is converted and stored
    /// back. Missing or unreadable text gives `fallback` (logged when unreadable).
    static double ReadTick(std::string_view key, double fallback);
    /// Stores `tick` under `key` as decimal text.
    static void WriteTick(std::string_view key, double tick);
    /// A tick more than one `interval` ahead of `now` (the clock was set back) comes back as
    /// now + interval; others unchanged.
    static double ClampTick(double tick, double now, double interval);

    // A refill clock (fuel, lives) counts against a live tick and keeps a stored one. While the
    // device clock is set back, the live tick waits at most one interval and the stored tick does
    // not follow it back; once the clock is restored the stored tick holds again, so the back-dated
    // time is never credited.

    /// The device clock is behind `stored`, the stored tick, by more than one `interval`.
    static bool ClockIsBack(double stored, double now, double interval);
    /// The tick to count against: ClampTick(live) while the clock is back, else the later of
    /// `live` and `stored`.
    static double LiveTick(double live, double stored, double now, double interval);
    /// The stored tick after a tick that paid `units`: now + interval, or while the clock is back
    /// `stored` moved on by the intervals paid.
    static double NextStoredTick(double stored, double now, double interval, int units);

    /// The date stored under `key` (yyyymmdd), or `fallback` when missing; a bare day of the year
    /// (1 to 366) is converted to the latest date with that day number not after today and stored back.
    static int ReadDate(std::string_view key, int fallback);

    /// A duration as "MM:SS" below an hour, else "HH:MM:SS" with the total hours (25 h reads 25:00:00);
    /// negative durations read as 0.
    static std::string FormatDuration(float seconds);
};
