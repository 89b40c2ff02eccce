/*
 * Reads the system clock, and finds the offset by converting the given instant to local time
 * through the C library.
 */
#include "engine/platform/SystemDeviceClock.h"

#include <ctime>

namespace engine {

std::chrono::system_clock::time_point SystemDeviceClock::Now() const
{
    return std::chrono::system_clock::now();
}

int SystemDeviceClock::UtcOffsetSeconds(std::chrono::system_clock::time_point at) const
{
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    // The conversion fails for a year that does not fit; the offset is then 0, as for UTC.
    if (!localtime_r(&t, &local)) return 0;
    return int(local.tm_gmtoff);
}

}  // namespace engine
