/*
 * Checks how player input becomes axis values: steering buttons, tilt, the gear switch, the pedal
 * and the choice of control layout. The steering ramp is tested as a plain function; the other
 * tests build bare objects with the real components and step frames. Results are mostly read from
 * the virtual axis registries, where the components publish their values, or from the settings
 * store, where the chosen layout lives. Objects are therefore filled with their references before
 * the first frame, when the components start to use them.
 */
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/DPadAxis.h"
#include "engine/ui/PointerEventData.h"
#include "game/levels/CarParkGameRule.h"
#include "game/vehicles/AccelerometerAxis.h"
#include "game/vehicles/CarControlUI.h"
#include "game/vehicles/CtrlChoose.h"
#include "game/vehicles/DirCtrl.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/MobileButtonDirHandle.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace vehicle_tests {
namespace {

using engine::GameObject;

TEST(SteeringRampTest, FollowsTheHeldButtons)
{
    struct Case {
        const char* name;
        float now;
        bool add, sub;
        float lastDir, dt, expected;
    };
    // Both speeds are 3 here, so 1/6 s moves the value by 0.5 and 0.1 s by 0.3. From 0.9 the step
    // would give 1.4 and is held at 1. With left alone on 0.6 the value drops to 0 first and ends
    // at -0.3, but with both held it moves on without that jump, 0.2 - 0.3 = -0.1. The last row
    // uses dt 0 to show the jump by itself.
    const Case cases[] = {
        {"right from centre, first third", 0.0f, true, false, 1, 1.0f / 6.0f, 0.5f},
        {"right reaches full lock", 0.9f, true, false, 1, 1.0f / 6.0f, 1.0f},
        {"release returns", 1.0f, false, false, 1, 1.0f / 6.0f, 0.5f},
        {"left while right snaps to 0 first", 0.6f, false, true, -1, 0.1f, -0.3f},
        {"left once left goes at response speed", -0.3f, false, true, -1, 0.1f, -0.6f},
        {"both follow the last pressed", 0.2f, true, true, -1, 0.1f, -0.1f},
        {"releasing the last pressed of both snaps", -0.5f, true, false, -1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Different response and return speeds show which one a branch uses.
        const float response = 3.0f, back = 3.0f;
        EXPECT_NEAR(MobileButtonDirHandle::Step(c.now, c.add, c.sub, c.lastDir, response, back, c.dt), c.expected,
                    1e-4f);
    }
    // Left pressed on a right value: the first frame moves at the return speed, then at the response speed.
    EXPECT_NEAR(MobileButtonDirHandle::Step(0.6f, false, true, -1, 4.0f, 2.0f, 0.1f), -0.2f, 1e-4f);
    // The value is already on the left, so the response speed applies: -0.2 - 4 * 0.1 = -0.6. The
    // frame before dropped 0.6 to 0 and moved 2 * 0.1 at the return speed.
    EXPECT_NEAR(MobileButtonDirHandle::Step(-0.2f, false, true, -1, 4.0f, 2.0f, 0.1f), -0.6f, 1e-4f);
}

class ControlsTest : public VehicleFixture {};

TEST_F(ControlsTest, HeldButtonReachesFullLockInAThirdOfASecond)
{
    GameObject* go = GameObject::Create("Steer");
    auto* handle = go->AddComponent<MobileButtonDirHandle>();
    // A frame of zero length lets the component start without using up any ramp time.
    Step(1, 0.0);
    handle->OnAddDown(nullptr);
    // 20 frames of 1/60 s are the third of a second in the test's name; the release below takes as
    // long to come back to 0.
    Step(20, 1.0 / 60.0);
    EXPECT_NEAR(engine::VirtualAxisRegistry::Main()->GetAxis("Horizontal"), 1.0f, 1e-3f);
    handle->OnAddUp(nullptr);
    Step(20, 1.0 / 60.0);
    EXPECT_NEAR(engine::VirtualAxisRegistry::Main()->GetAxis("Horizontal"), 0.0f, 1e-3f);
    // Disabled, its axis leaves the registry.
    handle->SetEnabled(false);
    EXPECT_FALSE(engine::VirtualAxisRegistry::Main()->AxisExists("Horizontal"));
}

TEST_F(ControlsTest, TiltWritesTheAxisUnclamped)
{
    GameObject::Create("Tilt")->AddComponent<AccelerometerAxis>();
    auto* second = GameObject::Create("Tilt2")->AddComponent<AccelerometerAxis>();
    second->secondRegistry = true;
    // AddComponent has already enabled the component with the flag unset. Switching it off and on
    // makes it register again, this time with the second registry.
    second->SetEnabled(false);
    second->SetEnabled(true);
    struct Case {
        // The axis is twice the x acceleration, so 0.7 gives 1.4, past the usual limit of 1, and
        // the sign is kept.
        float x, expected;
    } const cases[] = {{0.0f, 0.0f}, {0.7f, 1.4f}, {-0.8f, -1.6f}};
    for (const Case& c : cases) {
        engine::InputSystem::Current()->FeedAcceleration({c.x, 0, -1});
        Step();
        EXPECT_NEAR(engine::VirtualAxisRegistry::Main()->GetAxis("Horizontal"), c.expected, 1e-4f);
        EXPECT_NEAR(engine::VirtualAxisRegistry::Second()->GetAxis("Horizontal"), c.expected, 1e-4f);
    }
}

TEST_F(ControlsTest, GearStartsInDriveAndTogglesToReverse)
{
    GameObject* go = GameObject::Create("Gear");
    auto* pedal = go->AddComponent<engine::DPadAxis>();
    auto* gear = go->AddComponent<DirCtrl>();
    gear->button = pedal;
    Step();
    EXPECT_TRUE(gear->isD);
    EXPECT_EQ(pedal->GetMultiplier(), 1.0f);
    // Clearing the log first makes the count below cover this one press and nothing from the
    // start-up frame.
    log.Clear();
    gear->OnDown();
    EXPECT_FALSE(gear->isD);
    EXPECT_EQ(pedal->GetMultiplier(), -1.0f);
    EXPECT_EQ(Lines("OnDown"), 1);
}

TEST_F(ControlsTest, StoredLayoutIsMadeValid)
{
    // Without a stored key layout 0 is shown. Stored values are held to the three layouts, so 7
    // becomes 2 and -4 becomes 0.
    struct Case {
        bool stored;
        int value, expected;
    } const cases[] = {{false, 0, 0}, {true, 2, 2}, {true, 7, 2}, {true, -4, 0}};
    for (const Case& c : cases) {
        auto* store = engine::SettingsStore::Current();
        if (c.stored)
            store->SetInt("CtrlType", c.value);
        else
            store->DeleteKey("CtrlType");
        GameObject* panel = GameObject::Create("Panel");
        auto* ui = panel->AddComponent<CarControlUI>();
        GameObject* layouts[3];
        // The list is filled before the first frame, in which the panel picks the layout to show.
        for (auto*& l : layouts) {
            l = GameObject::Create("Layout");
            ui->contrls.emplace_back(l);
        }
        Step();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(layouts[i]->ActiveSelf(), i == c.expected) << c.value;
        // With 0 as argument the result is 0 whatever the store holds, even in the row that stores
        // 2.
        EXPECT_EQ(CtrlChoose::StoredCtrlType(0), 0);
    }
}

TEST_F(ControlsTest, ChoosingALayoutStoresIt)
{
    auto* choose = GameObject::Create("Settings")->AddComponent<CtrlChoose>();
    GameObject* marks[3];
    for (auto*& m : marks) {
        m = GameObject::Create("Mark");
        choose->yess.emplace_back(m);
    }
    Step();
    // The stored number counts from 0, so the third choice is written as 2. The marks change
    // within the same call, without another frame.
    choose->Choose3();
    EXPECT_EQ(engine::SettingsStore::Current()->GetInt("CtrlType"), 2);
    EXPECT_FALSE(marks[0]->ActiveSelf());
    EXPECT_TRUE(marks[2]->ActiveSelf());
}

// The level rules' state as the pads see it.
class PausedRulesStub : public CarParkGameRule {
public:
    // The real rules' lifecycle stays out of these vehicle tests.
    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
    // Gives the field its name in the type registry, so that code which looks up the rules' state
    // by name finds this one.
    static void Reflect(engine::TypeBuilder<PausedRulesStub>& t) { t.Field("gameState", &PausedRulesStub::gameState); }
    std::string gameState = "pause";
};

TEST_F(ControlsTest, PedalIgnoresPressesWhileTheLevelIsPaused)
{
    Eng().Types().Register<PausedRulesStub, CarParkGameRule>("PausedRulesStub");
    auto* rules = GameObject::Create("Rules")->AddComponent<PausedRulesStub>();
    GameObject::Create("Hub")->AddComponent<DriveCarChange>();
    auto* pedal = GameObject::Create("Pedal")->AddComponent<engine::DPadAxis>();
    Step();
    engine::PointerEventData press;
    pedal->OnPointerDown(press);
    EXPECT_EQ(engine::VirtualAxisRegistry::Main()->GetAxis("Vertical"), 0.0f);
    // No frame lies between this change and the next press, so the state has to be read at the
    // moment of the press and not remembered from start-up.
    rules->gameState = "running";
    pedal->OnPointerDown(press);
    EXPECT_EQ(engine::VirtualAxisRegistry::Main()->GetAxis("Vertical"), 1.0f);
}

}  // namespace
}  // namespace vehicle_tests
