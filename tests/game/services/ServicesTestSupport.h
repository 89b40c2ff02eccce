#pragma once
#include <string>
#include <vector>

#include "engine/platform/AdNetworkSimulator.h"
#include "engine/platform/LocalAnalyticsClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace services_test {

/// A booted engine with access to the local analytics client, the simulated ad network and the store.
class ServicesTest : public testing_support::EngineTest {
protected:
    engine::LocalAnalyticsClient& Analytics()
    {
        return dynamic_cast<engine::LocalAnalyticsClient&>(engine::PlatformServices::Current()->GetAnalytics());
    }
    engine::AdNetworkSimulator& Ads()
    {
        return dynamic_cast<engine::AdNetworkSimulator&>(engine::PlatformServices::Current()->GetAds());
    }
    engine::SettingsStore& Store() { return *engine::SettingsStore::Current(); }
    std::vector<std::string> Sent() { return Analytics().EventNames(); }
    /// Runs frames of 0.25 s until `seconds` of real time have passed.
    void Run(double seconds)
    {
        const int frames = static_cast<int>(seconds / 0.25 + 0.5);
        Step(frames, 0.25);
    }
};

}  // namespace services_test
