/*
 * Checks how the local device keeps its identity on disk, derives local and UTC time from a clock,
 * picks the screen orientation and passes requests on to the engine. The identity tests damage or
 * replace the identity file and then call Relaunch, as the file is read again by a new launch. The
 * time test injects a manual clock and moves it by hand. Device() gives access to the controls
 * tests need, such as the held orientation, while Services().GetDevice() gives the general
 * interface.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/LocalDevice.h"
#include "engine/platform/ManualDeviceClock.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::DeviceOrientation;
using engine::ScreenOrientation;

namespace {

class LocalDeviceTest : public platform_test::PlatformTest {};

TEST_F(LocalDeviceTest, IdentifiersAreMadeOnceAndKeptAcrossLaunches)
{
    const std::string id = Device().UniqueIdentifier();
    const std::string ad = Device().AdvertiserId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(ad, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << ad;

    Relaunch();
    EXPECT_EQ(Device().UniqueIdentifier(), id);
    EXPECT_EQ(Device().AdvertiserId(), ad);

    // A damaged advertiser line is made anew; the sound device id stays.
    std::ofstream(DataDir() + "/data/device-identity.txt") << "deviceId=" << id << "\nadvertiserId=garbage\n";
    // The temporary stream above closes at the end of its statement, so the damaged file is
    // complete before the relaunch reads it.
    Relaunch();
    EXPECT_EQ(Device().UniqueIdentifier(), id);
    EXPECT_NE(Device().AdvertiserId(), ad);
    EXPECT_TRUE(log.Contains("is damaged", engine::LogLevel::Warning));
    // The replacement must have been saved too, or the next launch would make yet another one.
    const std::string newAd = Device().AdvertiserId();
    Relaunch();
    EXPECT_EQ(Device().AdvertiserId(), newAd);
}

TEST_F(LocalDeviceTest, StaleTemporaryFileAndAFolderInPlaceOfTheIdentityAreSurvived)
{
    const std::string file = DataDir() + "/data/device-identity.txt";
    struct Case {
        const char* name;
        bool folderInPlace;  // else: a stale temporary file is left behind
    };
    for (const Case c : {Case{"stale temporary file", false}, Case{"folder in place of the identity", true}}) {
        SCOPED_TRACE(c.name);
        // Clears the identity left by the launch before, whether it is a file or a folder, so that
        // each case starts without one.
        std::filesystem::remove_all(file);
        if (c.folderInPlace)
            std::filesystem::create_directory(file);
        else
            std::ofstream(file + ".tmp") << "half a write";
        // Cleared so that a warning found below can only come from this relaunch.
        log.Clear();
        Relaunch();
        EXPECT_TRUE(std::regex_match(Device().UniqueIdentifier(), std::regex("[0-9a-f]{32}")));
        EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
        // With a folder in the way the id is only checked for its form. Whether it lasts to the
        // next launch is checked in the other case alone.
        if (c.folderInPlace) {
            EXPECT_TRUE(log.Contains("not a file", engine::LogLevel::Warning));
        } else {
            const std::string id = Device().UniqueIdentifier();
            Relaunch();
            EXPECT_EQ(Device().UniqueIdentifier(), id);  // saved through the exclusive temporary file
        }
    }
    // The last case leaves a folder at this path.
    std::filesystem::remove_all(file);
}

TEST_F(LocalDeviceTest, InjectedClockGivesDayChangesAndNewYear)
{
    auto clock = std::make_shared<engine::ManualDeviceClock>();
    // Local time runs one hour ahead of UTC, so 23:59:59 here is 22:59:59 there.
    clock->SetUtcOffsetSeconds(3600);
    clock->SetLocal(2023, 12, 31, 23, 59, 59);
    Device().SetClock(clock);
    engine::Device& device = Services().GetDevice();

    engine::DateTime local = device.LocalNow();
    EXPECT_EQ(local.ToString(), "2023-12-31 23:59:59");
    EXPECT_EQ(local.dayOfYear, 365);
    // 23 * 3600 + 59 * 60 + 59 = 86399.
    EXPECT_DOUBLE_EQ(local.SecondsSinceMidnight(), 86399);
    EXPECT_EQ(device.UtcNow().ToString(), "2023-12-31 22:59:59");

    // Crosses midnight by a quarter of a second: the local date is in the new year while UTC, an
    // hour behind, is still in the old one.
    clock->Advance(1.25);
    local = device.LocalNow();
    EXPECT_EQ(local.ToString(), "2024-01-01 00:00:00");
    EXPECT_EQ(local.millisecond, 250);
    EXPECT_EQ(local.dayOfYear, 1);
    EXPECT_EQ(local.dayOfWeek, 1);  // a Monday
    EXPECT_EQ(local.ToIsoString(), "2024-01-01T00:00:00.250+01:00");
    EXPECT_EQ(device.UtcNow().ToIsoString(), "2023-12-31T23:00:00.250Z");

    clock->SetLocal(2024, 12, 31, 12);  // a leap year's last day
    EXPECT_EQ(device.LocalNow().dayOfYear, 366);
    // With no time given the clock stands at midnight, so one second back lands on the leap day.
    clock->SetLocal(2024, 3, 1);
    clock->Advance(-1);
    EXPECT_EQ(device.LocalNow().ToString(), "2024-02-29 23:59:59");
    // 1709251200 is 2024-03-01 00:00:00 UTC. Taking off the 3600 s offset and the one second gives
    // the instant in seconds, then times 1000 for milliseconds.
    EXPECT_EQ(device.UnixTimeMilliseconds(), (1709251200LL - 3600 - 1) * 1000);
}

TEST_F(LocalDeviceTest, ScreenFollowsTheDeviceOnlyWhereAllowed)
{
    engine::Screen::SetResolution(1280, 720);
    auto& device = Device();
    EXPECT_EQ(device.GetScreenOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(device.RequestedScreenOrientation(), ScreenOrientation::AutoRotation);

    device.SetHeldOrientation(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(device.GetScreenOrientation(), ScreenOrientation::LandscapeRight);
    device.SetHeldOrientation(DeviceOrientation::Portrait);  // portrait is not allowed
    EXPECT_EQ(device.GetScreenOrientation(), ScreenOrientation::LandscapeRight);
    // The device reports how it is held even when the screen may not follow, and the screen keeps
    // its last allowed orientation.
    EXPECT_EQ(device.GetDeviceOrientation(), DeviceOrientation::Portrait);

    engine::AutorotationPermissions all{true, true, true, true};
    // Granting the permission takes effect at once with the device already held upright, and the
    // turn swaps width and height.
    device.SetAutorotation(all);
    EXPECT_EQ(device.GetScreenOrientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(engine::Screen::Width(), 720);
    EXPECT_EQ(engine::Screen::Height(), 1280);

    device.SetScreenOrientation(ScreenOrientation::LandscapeLeft);  // fixed: the device no longer matters
    device.SetHeldOrientation(DeviceOrientation::PortraitUpsideDown);
    EXPECT_EQ(device.GetScreenOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(engine::Screen::Width(), 1280);
    // Back on automatic, the screen catches up with the turn made while it was fixed.
    device.SetScreenOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(device.GetScreenOrientation(), ScreenOrientation::PortraitUpsideDown);
    // Asking for Unknown leaves AutoRotation as the requested orientation.
    device.SetScreenOrientation(ScreenOrientation::Unknown);
    EXPECT_EQ(device.RequestedScreenOrientation(), ScreenOrientation::AutoRotation);
    // The screen was last turned upright, so the landscape size is set again before the test ends.
    engine::Screen::SetResolution(1280, 720);
}

TEST_F(LocalDeviceTest, IdentityVibrationSleepAndQuit)
{
    auto& device = Services().GetDevice();
    EXPECT_TRUE(device.IsAndroid());
    EXPECT_EQ(device.PackageIdentifier(), engine::Application::Identifier());
    EXPECT_EQ(device.ProductName(), engine::Application::ProductName());
    EXPECT_EQ(device.VersionName(), engine::Application::Version());
    EXPECT_EQ(device.VersionCode(), engine::Application::VersionCode());
    EXPECT_EQ(device.EngineVersion(), engine::Application::EngineVersion());

    device.Vibrate();
    device.Vibrate();
    EXPECT_EQ(Device().VibrationCount(), 2);
    device.SetSleepTimeout(engine::Screen::NeverSleep);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NeverSleep);
    // Quitting only raises a request that the engine reports, so the test itself runs on.
    device.Quit();
    EXPECT_TRUE(Eng().QuitRequested());
}

}  // namespace
