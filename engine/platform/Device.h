#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/ScreenOrientation.h"

namespace engine {

/// The phone itself: who it is, what runs on it, its clock, vibration, screen orientation and sleep.
/// The application's identity, version, platform, sleep time-out and quit come from Application and
/// Screen unless an implementation overrides them.
class Device : public PlatformService {
public:
    /// An identifier of this installation: made once, kept across launches.
    virtual std::string UniqueIdentifier() const = 0;
    /// The advertising identifier; kept across launches like the unique identifier.
    virtual std::string AdvertiserId() const = 0;

    /// The platform the application runs on.
    virtual RuntimePlatform Platform() const;
    /// True on an Android device.
    bool IsAndroid() const { return Platform() == RuntimePlatform::Android; }
    /// True on an iOS device.
    bool IsIOS() const { return Platform() == RuntimePlatform::IPhonePlayer; }
    /// True inside the development environment.
    bool IsEditor() const { return Platform() == RuntimePlatform::LinuxEditor; }
    /// True on a phone (Android or iOS).
    bool IsMobile() const { return IsAndroid() || IsIOS(); }
    /// The application's package identifier, e.g. "com.game.driving".
    virtual std::string PackageIdentifier() const;
    /// The product name shown to the player.
    virtual std::string ProductName() const;
    /// The version name, e.g. "1.0.0".
    virtual std::string VersionName() const;
    /// The version code, a whole number that grows with each release.
    virtual int VersionCode() const;
    /// The engine's version text.
    virtual std::string EngineVersion() const;

    /// The current instant.
    virtual std::chrono::system_clock::time_point Now() const = 0;
    /// Seconds by which local time is ahead of UTC now.
    virtual int UtcOffsetSeconds() const = 0;
    /// The local date and time now.
    DateTime LocalNow() const { return DateTime::FromTimePoint(Now(), UtcOffsetSeconds()); }
    /// The UTC date and time now.
    DateTime UtcNow() const { return DateTime::FromTimePoint(Now(), 0); }
    /// Milliseconds since 1970-01-01 00:00:00 UTC.
    std::int64_t UnixTimeMilliseconds() const;

    /// One short vibration.
    virtual void Vibrate() = 0;
    /// Vibrations recorded so far (0 for a device that does not record them).
    virtual int VibrationCount() const { return 0; }

    /// The orientation the screen has now (never AutoRotation: while auto-rotating, the one it turned to).
    virtual ScreenOrientation GetScreenOrientation() const = 0;
    /// Fixes the screen at `orientation`, or lets it follow the device with AutoRotation. Unknown is ignored.
    virtual void SetScreenOrientation(ScreenOrientation orientation) = 0;
    /// The orientations auto-rotation may turn to.
    virtual AutorotationPermissions GetAutorotation() const = 0;
    /// Sets the orientations auto-rotation may turn to.
    virtual void SetAutorotation(const AutorotationPermissions& permissions) = 0;
    /// How the device is held now.
    virtual DeviceOrientation GetDeviceOrientation() const = 0;

    /// Seconds without input before the screen sleeps, or Screen::NeverSleep / Screen::SystemSetting.
    virtual int SleepTimeout() const;
    /// Sets the sleep time-out (see SleepTimeout).
    virtual void SetSleepTimeout(int value);
    /// Ends the application at the end of this frame.
    virtual void Quit();
};

}  // namespace engine
