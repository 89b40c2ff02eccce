/*
 * Supplies the device's default answers by passing identity, version, sleep time-out and quit
 * calls straight on to Application and Screen, keeping no copy here.
 */
#include "engine/platform/Device.h"

namespace engine {

RuntimePlatform Device::Platform() const
{
    return Application::Platform();
}
std::string Device::PackageIdentifier() const
{
    return Application::Identifier();
}
std::string Device::ProductName() const
{
    return Application::ProductName();
}
std::string Device::VersionName() const
{
    return Application::Version();
}
int Device::VersionCode() const
{
    return Application::VersionCode();
}
std::string Device::EngineVersion() const
{
    return Application::EngineVersion();
}

std::int64_t Device::UnixTimeMilliseconds() const
{
    // Counted from the system clock's epoch, so the UTC offset plays no part; the cast drops
    // fractions of a millisecond.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

int Device::SleepTimeout() const
{
    return Screen::SleepTimeout();
}
void Device::SetSleepTimeout(int value)
{
    Screen::SetSleepTimeout(value);
}
void Device::Quit()
{
    Application::Quit();
}

}  // namespace engine
