/*
 * Gives platform tests typed access to the services of the engine that the base fixture boots.
 * Services() looks the system up on each call, and the other accessors go through it and downcast.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/platform/AdNetworkSimulator.h"
#include "engine/platform/LocalAnalyticsClient.h"
#include "engine/platform/LocalDevice.h"
#include "engine/platform/PlatformServices.h"
#include "tests/support/EngineFixture.h"

namespace platform_test {

/// A booted engine with the platform room's local services at hand.
class PlatformTest : public testing_support::EngineTest {
protected:
    engine::PlatformServices& Services()
    {
        auto* services = Eng().GetSystem<engine::PlatformServices>();
        EXPECT_NE(services, nullptr);
        return *services;
    }
    // Casting to a reference throws std::bad_cast if another implementation is installed, which
    // fails the test at once.
    engine::AdNetworkSimulator& Ads() { return dynamic_cast<engine::AdNetworkSimulator&>(Services().GetAds()); }
    engine::LocalAnalyticsClient& Analytics()
    {
        return dynamic_cast<engine::LocalAnalyticsClient&>(Services().GetAnalytics());
    }
    engine::LocalDevice& Device() { return dynamic_cast<engine::LocalDevice&>(Services().GetDevice()); }
};

}  // namespace platform_test
