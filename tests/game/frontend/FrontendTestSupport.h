#pragma once
#include <memory>

#include "engine/platform/LocalDevice.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "tests/support/EngineFixture.h"

namespace frontend_test {

/// The game's own content on the virtual clock, with a device clock the test sets and that stays
/// installed across relaunches.
class FrontendTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return testing_support::TestContentDir() + "/../../content"; }

    void SetUp() override
    {
        EngineTest::SetUp();
        clock->SetLocal(2026, 6, 1, 12);
        InstallClock();
    }
    void InstallClock()
    {
        auto* services = Eng().GetSystem<engine::PlatformServices>();
        ASSERT_NE(services, nullptr);
        dynamic_cast<engine::LocalDevice&>(services->GetDevice()).SetClock(clock);
    }
    /// Closes the game and starts it again over the same data, keeping the device clock.
    void RelaunchWithClock()
    {
        Relaunch();
        InstallClock();
    }
    GDEUserDataData& User() { return *Main::Sington()->GetUserData(); }
    engine::SettingsStore& Store() { return *engine::SettingsStore::Current(); }

    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>();
};

}  // namespace frontend_test
