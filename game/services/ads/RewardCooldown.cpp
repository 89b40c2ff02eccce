/*
 * Keeps a reward button's wait in the settings store and mirrors it in memory. Load restores the
 * state, Record counts a reward and may start the wait, and regular Tick calls are what end it,
 * since Waiting only returns the flag.
 */
#include "game/services/ads/RewardCooldown.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/services/ads/RewardClock.h"

RewardCooldown::RewardCooldown(std::string keyWord, int watchTimes, double waitTime)
    : key(std::move(keyWord)), watchTimes(watchTimes), waitTime(waitTime)
{
}

void RewardCooldown::Load()
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return;
    // A missing key reads as 1, so a button never used before starts free.
    wait = store->GetInt(key + "CanWatch", 1) != 1;
    if (!wait) return;
    const std::string stored = store->GetString(key + "LastReTime", "");
    if (std::optional<double> end = RewardClock::Parse(stored)) {
        lastTime = *end;
    } else {
        engine::Log::Warning("Reward wait \"" + key + "LastReTime\" is not a time; the wait ends now");
        // An end of 0 lies in the past, so the next Tick frees the button.
        lastTime = 0.0;
    }
}

void RewardCooldown::Record()
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return;
    (void)store->SetString(key + "LastReTime", RewardClock::Format(RewardClock::Now() + waitTime));
    // With watchTimes at 3, the first two rewards store 1 and 2; the third resets the count to 0
    // and starts the wait. A watchTimes of 1 or less waits after each reward.
    const int count = store->GetInt(key + "CanWatchTimes", 0) + 1;
    if (count < watchTimes) {
        (void)store->SetInt(key + "CanWatchTimes", count);
        wait = false;
    } else {
        (void)store->SetInt(key + "CanWatch", 0);
        (void)store->SetInt(key + "CanWatchTimes", 0);
        wait = true;
    }
    // Reads the stored text back, so lastTime has the same millisecond rounding that Load would
    // give after a restart.
    if (std::optional<double> end = RewardClock::Parse(store->GetString(key + "LastReTime", ""))) lastTime = *end;
}

double RewardCooldown::Tick()
{
    if (!wait) return 0.0;
    const double left = RewardClock::Remaining(lastTime, waitTime);
    if (left <= 0.0) {
        wait = false;
        if (engine::SettingsStore* store = engine::SettingsStore::Current()) (void)store->SetInt(key + "CanWatch", 1);
    }
    return left;
}

// Drops fractions and lets minutes pass 59: 125.9 gives "02:05" and 3725 gives "62:05". Negative
// input gives "00:00".
std::string RewardCooldown::Countdown(double seconds)
{
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}
