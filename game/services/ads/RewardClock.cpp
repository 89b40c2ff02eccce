/*
 * Converts between wall-clock seconds and their stored text, and works out how much of a wait is
 * left.
 */
#include "game/services/ads/RewardClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/Device.h"
#include "engine/platform/PlatformServices.h"

double RewardClock::Now()
{
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    // Falls back to the system clock when no platform services are running.
    const auto now = platform ? platform->GetDevice().Now() : std::chrono::system_clock::now();
    return std::chrono::duration<double>(now.time_since_epoch()).count();
}

std::optional<double> RewardClock::Parse(const std::string& text)
{
    // Needed because strtod consumes nothing from empty text, which would pass the end check below
    // and read as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "12x" is refused, as are "inf" and "nan".
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string RewardClock::Format(double seconds)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    return buffer;
}

double RewardClock::Remaining(double endsAt, double waitTime)
{
    const double left = endsAt - Now();
    // With a waitTime of 60, an end 45 seconds ahead gives 45, while one 90 seconds ahead gives 0.
    if (left <= 0.0 || left > waitTime) return 0.0;
    return left;
}
