#pragma once
#include <mutex>

#include "engine/platform/DeviceClock.h"

namespace engine {

/// A clock that stands still until it is set or advanced, with a fixed time-zone offset. For tests
/// of day changes, New Year and waits measured on the calendar. Safe to read from any thread.
class ManualDeviceClock : public DeviceClock {
public:
    /// Starts at 2024-01-01 00:00:00 UTC with offset 0.
    ManualDeviceClock();

    /// The instant it is set to.
    std::chrono::system_clock::time_point Now() const override;
    /// The fixed offset, whatever `at`.
    int UtcOffsetSeconds(std::chrono::system_clock::time_point at) const override;

    /// Sets the current instant.
    void SetNow(std::chrono::system_clock::time_point now);
    /// Sets the current local date and time, at the current offset.
    void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// Sets the offset of local time from UTC, keeping the instant.
    void SetUtcOffsetSeconds(int seconds);
    /// Moves the clock forward by `seconds` (backward when negative).
    void Advance(double seconds);

private:
    mutable std::mutex mutex_;
    std::chrono::system_clock::time_point now_;
    int offset_ = 0;
};

}  // namespace engine
