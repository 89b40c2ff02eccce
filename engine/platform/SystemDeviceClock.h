#pragma once
#include "engine/platform/DeviceClock.h"

namespace engine {

/// The machine's own clock and time zone.
class SystemDeviceClock : public DeviceClock {
public:
    /// The system clock's current instant.
    std::chrono::system_clock::time_point Now() const override;
    /// The machine's time-zone offset at `at`.
    int UtcOffsetSeconds(std::chrono::system_clock::time_point at) const override;
};

}  // namespace engine
