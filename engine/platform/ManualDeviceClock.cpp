/*
 * Holds one instant and one UTC offset behind a mutex, so one thread can change the time while
 * another reads it. SetLocal uses the offset stored at that moment, so set the offset first;
 * changing it afterwards keeps the instant and shifts the local time.
 */
#include "engine/platform/ManualDeviceClock.h"

#include "engine/platform/DateTime.h"

namespace engine {

ManualDeviceClock::ManualDeviceClock()
{
    // Month, day and time of day keep DateTime's defaults.
    DateTime start;
    start.year = 2024;
    now_ = start.ToTimePoint();
}

std::chrono::system_clock::time_point ManualDeviceClock::Now() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

int ManualDeviceClock::UtcOffsetSeconds(std::chrono::system_clock::time_point) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return offset_;
}

void ManualDeviceClock::SetNow(std::chrono::system_clock::time_point now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    now_ = now;
}

void ManualDeviceClock::SetLocal(int year, int month, int day, int hour, int minute, int second)
{
    std::lock_guard<std::mutex> lock(mutex_);
    DateTime local;
    local.year = year;
    local.month = month;
    local.day = day;
    local.hour = hour;
    local.minute = minute;
    local.second = second;
    // With an offset of 3600, 12:00 local is stored as the instant 11:00 UTC.
    local.utcOffsetSeconds = offset_;
    now_ = local.ToTimePoint();
}

void ManualDeviceClock::SetUtcOffsetSeconds(int seconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    offset_ = seconds;
}

void ManualDeviceClock::Advance(double seconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The cast drops any fraction smaller than the system clock's tick.
    now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace engine
