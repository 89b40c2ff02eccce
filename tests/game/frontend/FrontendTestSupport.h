#pragma once
#include <functional>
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
    /// What a refill clock (fuel, lives) is given and checked with across an offline refill.
    struct RefillSteps {
        std::function<void()> prepare;  ///< the stored amounts and settings, before the first start
        std::function<void()> start;    ///< the clock's accessor, at each start
        std::function<void()> reopen;   ///< after the closed time, before the restart (may be empty)
        /// The checks: 0 on the first frame after the restart, 1 a second before the next tick, 2 on it.
        std::function<void(int moment)> check;
    };
    /// The game starts at the local time given and closes as a tick of `interval` seconds falls due;
    /// it stays closed `closed` seconds (negative: the clock set back) and starts again; then one more
    /// interval passes on the device clock, a frame at each of the three moments `check` is given.
    void RunOfflineRefill(int month, int day, int hour, int minute, double interval, double closed,
                          const RefillSteps& steps)
    {
        Store().DeleteAll();
        clock->SetLocal(2026, month, day, hour, minute);
        RelaunchWithClock();
        steps.prepare();
        steps.start();
        Step(1);
        clock->Advance(interval);
        RelaunchWithClock();
        clock->Advance(closed);
        if (steps.reopen) steps.reopen();
        steps.start();
        Step(1);
        steps.check(0);
        clock->Advance(interval - 1.0);
        Step(1);
        steps.check(1);
        clock->Advance(1.0);
        Step(1);
        steps.check(2);
    }

    GDEUserDataData& User() { return *Main::Sington()->GetUserData(); }
    engine::SettingsStore& Store() { return *engine::SettingsStore::Current(); }

    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>();
};

}  // namespace frontend_test
