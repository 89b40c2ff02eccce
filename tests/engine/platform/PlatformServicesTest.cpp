/*
 * Checks the services of a booted engine: the event queue, the local external-apps service and the
 * local Android bridge. Tests reach them through Services() and cast to the local type where they
 * need its recorded state. Queued handlers run inside Step(), so the queue test posts, steps a
 * frame and compares what was collected. Installing or uninstalling a package through the apps
 * service changes what the bridge answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/LocalAndroidBridge.h"
#include "engine/platform/LocalExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using Strings = std::vector<std::string>;

namespace {

class PlatformServicesTest : public platform_test::PlatformTest {};

TEST_F(PlatformServicesTest, EventsFromAnyThreadArriveInOrderDuringTheFrame)
{
    engine::PlatformEventQueue& queue = Services().Events();
    Strings seen;
    // Only the addresses matter: they are the owner keys for Post and DropFrom, and the values are
    // never read.
    int owner = 0, other = 0;
    queue.Post(&owner, [&] { seen.push_back("first"); });
    std::thread worker([&] { queue.Post(&owner, [&] { seen.push_back("from worker"); }); });
    // Joining before the next post fixes the worker's handler as second in the queue, whatever the
    // thread timing.
    worker.join();
    queue.Post(&owner, [&] {
        seen.push_back("throws");
        // Posted while delivering: waits for the next frame.
        queue.Post(&owner, [&] { seen.push_back("next frame"); });
        throw std::runtime_error("handler fault");
    });
    queue.Post(&other, [&] { seen.push_back("dropped"); });
    queue.Post(&owner, [&] { seen.push_back("after the fault"); });
    // Removal goes by owner, so the handlers posted under &owner before and after this one keep
    // their places.
    queue.DropFrom(&other);
    EXPECT_TRUE(seen.empty());

    Step();
    EXPECT_EQ(seen, (Strings{"first", "from worker", "throws", "after the fault"}));
    EXPECT_TRUE(log.Contains("handler fault", engine::LogLevel::Error));
    Step();
    EXPECT_EQ(seen.back(), "next frame");
    // After frames with nothing to deliver, a new post still arrives in the next frame.
    Step(3);
    std::thread late([&] { queue.Post(&owner, [&] { seen.push_back("late"); }); });
    late.join();
    EXPECT_EQ(seen.back(), "next frame");
    Step();
    EXPECT_EQ(seen.back(), "late");
}

TEST_F(PlatformServicesTest, OpenedUrlsAreRecordedAndLoggedOnly)
{
    auto& apps = dynamic_cast<engine::LocalExternalApps&>(Services().GetApps());
    EXPECT_TRUE(apps.OpenUrl("market://details?id=com.maker.racer"));
    EXPECT_FALSE(apps.OpenUrl(""));
    // The refused empty URL leaves no entry, so the list holds one element.
    EXPECT_EQ(apps.OpenedUrls(), Strings{"market://details?id=com.maker.racer"});
    EXPECT_TRUE(log.Contains("Open URL: market://details?id=com.maker.racer", engine::LogLevel::Info));
}

// The installed-package check through the Android bridge, as the promotion library makes it.
TEST_F(PlatformServicesTest, AndroidBridgeFindsLaunchIntentsOfInstalledPackages)
{
    auto& apps = dynamic_cast<engine::LocalExternalApps&>(Services().GetApps());
    apps.InstallPackage("com.maker.racer");
    EXPECT_TRUE(apps.IsPackageInstalled("com.maker.racer"));
    EXPECT_FALSE(apps.IsPackageInstalled("com.maker.other"));

    engine::AndroidBridge& bridge = Services().GetAndroidBridge();
    auto activity = bridge.CurrentActivity();
    ASSERT_TRUE(activity.ok()) << activity.error();
    auto packages = bridge.Call(activity.value(), "getPackageManager");
    ASSERT_TRUE(packages.ok()) << packages.error();
    EXPECT_EQ(packages->className, engine::LocalAndroidBridge::kPackageManagerClass);

    auto installed = bridge.Call(packages.value(), "getLaunchIntentForPackage", {"com.maker.racer"});
    ASSERT_TRUE(installed.ok());
    EXPECT_FALSE(installed->IsNull());
    // A package that is not installed gives a successful call with a null object, not a failed
    // call.
    auto absent = bridge.Call(packages.value(), "getLaunchIntentForPackage", {"com.maker.other"});
    ASSERT_TRUE(absent.ok());
    EXPECT_TRUE(absent->IsNull());
    apps.UninstallPackage("com.maker.racer");
    EXPECT_TRUE(bridge.Call(packages.value(), "getLaunchIntentForPackage", {"com.maker.racer"})->IsNull());

    EXPECT_FALSE(bridge.Call(activity.value(), "startActivity").ok());
    EXPECT_FALSE(bridge.Call(engine::AndroidObject{}, "getPackageManager").ok());
    auto& local = dynamic_cast<engine::LocalAndroidBridge&>(bridge);
    // Index 2 is the third entry: CurrentActivity comes first, getPackageManager second, then this
    // query.
    EXPECT_EQ(local.Calls()[2], "getLaunchIntentForPackage(com.maker.racer)");

    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(bridge.CurrentActivity().ok());
    // SetPlatform is static, not part of the fixture, so the test puts Android back itself.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
}

}  // namespace
