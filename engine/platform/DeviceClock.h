#pragma once
#include <chrono>

namespace engine {

/// Where the device's time comes from. Injected into the device so tests can set the date.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    /// The current instant.
    virtual std::chrono::system_clock::time_point Now() const = 0;
    /// Seconds by which local time is ahead of UTC at `at` (negative west of Greenwich).
    virtual int UtcOffsetSeconds(std::chrono::system_clock::time_point at) const = 0;
};

}  // namespace engine
