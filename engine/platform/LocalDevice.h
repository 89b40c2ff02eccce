#pragma once
#include <memory>
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/DeviceClock.h"

namespace engine {

/// The simulated phone the executable and the tests run on. Its identifiers live in the file
/// "device-identity.txt" of the data directory, made at the first launch; its clock is the system's
/// unless one is injected; vibrations are counted; the screen orientation follows the rules of a phone
/// (a fixed orientation, or auto-rotation to the permitted orientation the device is held in) and
/// turns the screen size between portrait and landscape.
class LocalDevice : public Device {
public:
    /// Reads the identifiers kept in `dataDirectory`, making and saving them when missing or damaged.
    /// An empty directory keeps them for this run only.
    explicit LocalDevice(std::string dataDirectory);

    std::string UniqueIdentifier() const override { return uniqueId_; }
    std::string AdvertiserId() const override { return advertiserId_; }

    std::chrono::system_clock::time_point Now() const override;
    int UtcOffsetSeconds() const override;
    /// Replaces the clock (null puts the system clock back). The device shares ownership.
    void SetClock(std::shared_ptr<DeviceClock> clock);
    /// The clock in use.
    const std::shared_ptr<DeviceClock>& Clock() const { return clock_; }

    /// Counts the vibration and writes a log line.
    void Vibrate() override;
    /// Vibrations so far.
    int VibrationCount() const override { return vibrations_; }

    ScreenOrientation GetScreenOrientation() const override { return screen_; }
    void SetScreenOrientation(ScreenOrientation orientation) override;
    AutorotationPermissions GetAutorotation() const override { return permissions_; }
    void SetAutorotation(const AutorotationPermissions& permissions) override;
    DeviceOrientation GetDeviceOrientation() const override { return held_; }
    /// The orientation asked for last (AutoRotation while the screen follows the device).
    ScreenOrientation RequestedScreenOrientation() const { return requested_; }
    /// Simulates the player turning the device; an auto-rotating screen follows when permitted.
    void SetHeldOrientation(DeviceOrientation orientation);

private:
    void LoadIdentity(const std::string& dataDirectory);
    void FollowDevice();
    void ShowOrientation(ScreenOrientation orientation);

    std::string uniqueId_;
    std::string advertiserId_;
    std::shared_ptr<DeviceClock> clock_;
    int vibrations_ = 0;
    // A driving game starts held sideways, auto-rotating between the two landscape sides.
    ScreenOrientation screen_ = ScreenOrientation::LandscapeLeft;
    ScreenOrientation requested_ = ScreenOrientation::AutoRotation;
    AutorotationPermissions permissions_;
    DeviceOrientation held_ = DeviceOrientation::LandscapeLeft;
};

}  // namespace engine
