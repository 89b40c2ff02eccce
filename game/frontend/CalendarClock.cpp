/*
 * Reads, converts and limits stored times for clocks that outlive a session. ReadTick and ReadDate
 * rewrite older yearly values as they meet them, so callers see a single form. The tick rules
 * between them are plain arithmetic on values the caller passes in, and a caller should use the
 * same now and interval across them for one decision. Current time comes from the platform device,
 * or from the system clock when no platform services exist.
 */
#include "game/frontend/CalendarClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/SettingsStore.h"

namespace {

// A yearly stamp never reaches this; an epoch stamp of this century is far above it.
constexpr double kEpochFloor = 100000000.0;

engine::DateTime LocalNow()
{
    if (engine::PlatformServices* services = engine::PlatformServices::Current())
        return services->GetDevice().LocalNow();
    return engine::DateTime::FromTimePoint(std::chrono::system_clock::now(), 0);
}

int DateKey(const engine::DateTime& d)
{
    // 5 March 2024 becomes 20240305. Keys sort like dates, but their difference is no day count:
    // 20241231 and 20250101 differ by 8870, which is why DaysBetween converts both first.
    return d.year * 10000 + d.month * 100 + d.day;
}

long DaysFromCivil(int key)
{
    engine::DateTime d;
    d.year = key / 10000;
    d.month = key / 100 % 100;
    d.day = key % 100;
    const auto tp = d.ToTimePoint();
    return static_cast<long>(std::chrono::floor<std::chrono::days>(tp.time_since_epoch()).count());
}

}  // namespace

double CalendarClock::NowSeconds()
{
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    if (engine::PlatformServices* services = engine::PlatformServices::Current()) now = services->GetDevice().Now();
    return std::chrono::duration<double>(now.time_since_epoch()).count();
}

int CalendarClock::Today()
{
    return DateKey(LocalNow());
}

long CalendarClock::DaysBetween(int earlier, int later)
{
    return DaysFromCivil(later) - DaysFromCivil(earlier);
}

double CalendarClock::ReadTick(std::string_view key, double fallback)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store || !store->HasKey(key)) return fallback;
    const std::string text = store->GetString(key, "");
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Rejects text with no number, trailing characters and negative values. The finite check is
    // needed because strtod also accepts "inf" and "nan". The stored text is left as it is, so the
    // warning returns on each read until a new tick is written.
    if (text.empty() || end == text.c_str() || *end != '\0' || !std::isfinite(value) || value < 0.0) {
        engine::Log::Warning("Stored time \"" + std::string(key) + "\" is unreadable; starting the clock anew");
        return fallback;
    }
    // The largest yearly stamp is about 366 x 86400 + 86400 = 31,708,800, well under the floor.
    if (value >= kEpochFloor) return value;
    // Yearly form: the same offset from this year's yearly stamp.
    const engine::DateTime local = LocalNow();
    const double yearlyNow = local.dayOfYear * 86400.0 + local.SecondsSinceMidnight();
    // At noon on day 100 yearlyNow is 8,683,200, so a stored 8,683,800 lies 600 seconds ahead and
    // becomes the current epoch time plus 600.
    const double converted = NowSeconds() + (value - yearlyNow);
    WriteTick(key, converted);
    return converted;
}

void CalendarClock::WriteTick(std::string_view key, double tick)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", tick);
    store->SetString(key, buffer);
}

double CalendarClock::ClampTick(double tick, double now, double interval)
{
    return tick > now + interval ? now + interval : tick;
}

bool CalendarClock::ClockIsBack(double stored, double now, double interval)
{
    return stored > now + interval;
}

double CalendarClock::LiveTick(double live, double stored, double now, double interval)
{
    // With stored and live at 5000, now 1000 and interval 600, the clock counts as back and the
    // result is 1600. At now 4500 it does not, and 5000 stands.
    if (ClockIsBack(stored, now, interval)) return ClampTick(live, now, interval);
    return live < stored ? stored : live;
}

double CalendarClock::NextStoredTick(double stored, double now, double interval, int units)
{
    // Continuing that example, paying 2 units moves the stored tick from 5000 to 6200, unaffected
    // by the device clock. In the normal case units plays no part.
    if (ClockIsBack(stored, now, interval)) return stored + interval * units;
    return now + interval;
}

int CalendarClock::ReadDate(std::string_view key, int fallback)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store || !store->HasKey(key)) return fallback;
    const int value = store->GetInt(key, fallback);
    // No yyyymmdd date of the current era is this small, so the range alone tells the two forms
    // apart.
    if (value < 1 || value > 366) return value;
    const engine::DateTime local = LocalNow();
    int year = local.year;
    // A day number later than today's must belong to last year: 360 read on day 10 is a date in
    // the previous December.
    if (value > local.dayOfYear) --year;
    engine::DateTime first;
    first.year = year;
    first.month = 1;
    first.day = value;  // carries over into the right month
    // The round trip through a time point normalises the date: day 60 of January becomes 29
    // February in a leap year and 1 March otherwise.
    const int converted = DateKey(engine::DateTime::FromTimePoint(first.ToTimePoint(), 0));
    store->SetInt(key, converted);
    return converted;
}

std::string CalendarClock::FormatDuration(float seconds)
{
    // Beyond this a float does not fit a long; no duration shown comes near it.
    constexpr float kLongest = 9.0e18f;
    // Infinite and NaN input gives 0, and fractions are cut, so 59.9 shows as 00:59. The cap comes
    // before the cast because converting an out-of-range float is undefined.
    const long total = seconds > 0.0f && std::isfinite(seconds) ? static_cast<long>(std::min(seconds, kLongest)) : 0L;
    // The clock texts are written every frame: digits by hand, as "%02ld" would give them.
    std::string out;
    auto part = [&out](long value) {
        char digits[24];
        // Digits are collected last first and written out in reverse. The do loop runs at least
        // once, so 0 yields a digit and is padded to "00"; 7 becomes "07".
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        if (n < 2) digits[n++] = '0';
        while (n > 0) out.push_back(digits[--n]);
    };
    // 125 seconds gives "02:05", while 3725 gives "01:02:05".
    if (total >= 3600) {
        part(total / 3600);
        out.push_back(':');
    }
    part(total / 60 % 60);  // below an hour this is all the minutes
    out.push_back(':');
    part(total % 60);
    return out;
}
