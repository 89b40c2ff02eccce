/*
 * Builds small vehicles in code, steps the engine and checks how the controller, ride triggers,
 * wheel-contact reporter and engine sound behave. Input goes through axes in the second
 * virtual-axis registry, which the fixture adds before each test and removes afterwards. Vehicles
 * are assembled while inactive and then activated, so the controller wakes with its full
 * configuration. Results are read from the components themselves, from the captured log, or from
 * listeners that record the messages they receive.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/NotificationCenter.h"
#include "game/core/TimeManager.h"
#include "game/vehicles/AudioCtrl.h"
#include "game/vehicles/RideTriger.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/WheelColiiderEnter.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using Notification = NotificationCenter::Notification;

namespace {

// Records ride notifications in arrival order. Its methods are reflected under the same names as
// the notifications, which are also the names the test passes to AddObserver.
class RideListener : public Behaviour {
public:
    std::vector<std::string> heard;
    std::vector<Ref<Component>> triggers;
    void Note(const Notification& n)
    {
        heard.push_back(n.name);
        // Only a notification with data adds to the trigger list, so the two lists can differ in
        // length. The first data value is decoded as a RideTriger reference.
        if (n.data && !n.data->empty()) {
            Ref<RideTriger> t;
            FieldCodec<Ref<RideTriger>>::FromValue(n.data->front().second, t);
            triggers.emplace_back(t.Get());
        }
    }
    void RideCar(const Notification& n) { Note(n); }
    void UnRideCar(const Notification& n) { Note(n); }
    static void Reflect(TypeBuilder<RideListener>& t)
    {
        t.Method("RideCar", &RideListener::RideCar).Method("UnRideCar", &RideListener::UnRideCar);
    }
};

// Counts the wheel-contact messages its object receives.
class WheelTarget : public Behaviour {
public:
    // Points to a vector owned by the test and must be set before the first contact, because both
    // handlers write through it. Several targets can share one journal, which shows the order of
    // messages across objects.
    std::vector<std::string>* journal = nullptr;
    void OnWheelHitEnter() { journal->push_back("enter:" + GetGameObject()->Name()); }
    void OnWheelHitExit() { journal->push_back("exit:" + GetGameObject()->Name()); }
    static void Reflect(TypeBuilder<WheelTarget>& t)
    {
        t.Method("OnWheelHitEnter", &WheelTarget::OnWheelHitEnter)
            .Method("OnWheelHitExit", &WheelTarget::OnWheelHitExit);
    }
};

class VehicleControllerTest : public testing_support::EngineTest {
protected:
    static constexpr double kDt = 0.02;

    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<RideListener, Behaviour>("RideListener");
        Eng().Types().Register<WheelTarget, Behaviour>("WheelTarget");
        // The controller tests drive these axes by name. Throttle is deliberately not among them,
        // which makes it an unknown name for the configuration test.
        for (const char* name : {"Vertical", "Horizontal", "Jump"})
            VirtualAxisRegistry::Second()->RegisterAxis(std::make_shared<VirtualAxis>(name));
    }
    void TearDown() override
    {
        // Set-up in reverse: the axes go first, while the engine fixture is still up.
        for (const char* name : {"Vertical", "Horizontal", "Jump"}) VirtualAxisRegistry::Second()->UnregisterAxis(name);
        EngineTest::TearDown();
    }

    // Describes one wheel for Vehicle(). Clearing collider or model leaves that reference unset in
    // the WheelControl, but the wheel still takes its place in the list.
    struct WheelSpec {
        bool collider = true;
        bool model = true;
        float torque = 100.0f;
        float steer = 0.0f;
        bool hasTorque = true;
        bool hasSteering = false;
        bool hasEBrake = true;
    };

    /// A vehicle body 2 x 0.5 x 4 with the wheels listed, configured by `setup` before it wakes.
    VehicleController* Vehicle(const std::vector<WheelSpec>& wheels,
                               const std::function<void(VehicleController&)>& setup, Vector3 at = {0, 1, 0})
    {
        GameObject* go = GameObject::Create("Buggy");
        // Stays inactive while parts are added and setup runs. Activating it any earlier would let
        // the controller wake with an incomplete wheel list.
        go->SetActive(false);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 4});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(500);
        body->SetDrag(0.3f);
        auto* v = go->AddComponent<VehicleController>();
        // Front pair at z 1.5, rear pair at z -1.5, then the centre for a fifth entry. The index
        // wraps with i % 5, so a sixth wheel would share the first corner.
        const Vector3 corners[] = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}, {0, 0, 0}};
        for (size_t i = 0; i < wheels.size(); ++i) {
            WheelControl w;
            if (wheels[i].collider) {
                GameObject* wg = GameObject::Create("Wheel" + std::to_string(i));
                wg->GetTransform()->SetParent(go->GetTransform(), false);
                wg->GetTransform()->SetLocalPosition(corners[i % 5]);
                auto* wc = wg->AddComponent<WheelCollider>();
                wc->SetRadius(0.4f);
                wc->SetSuspensionDistance(0.3f);
                w.Collider = wc;
            }
            if (wheels[i].model) {
                GameObject* m = GameObject::Create("Model" + std::to_string(i));
                m->GetTransform()->SetParent(go->GetTransform(), false);
                w.Transform = m->GetTransform();
            }
            w.Torque = wheels[i].torque;
            w.SteerAngle = wheels[i].steer;
            w.HasTorque = wheels[i].hasTorque;
            w.HasSteering = wheels[i].hasSteering;
            w.HasEBrake = wheels[i].hasEBrake;
            v->Wheels.push_back(w);
        }
        // Set before setup runs, so a case can override either value, for example to make
        // NumWheels disagree with the list.
        v->NumWheels = int(wheels.size());
        v->EBrakePower = 50.0f;
        setup(*v);
        go->SetActive(true);
        return v;
    }

    // Two steered front wheels without e-brake, then two unsteered rear wheels with it; all four
    // have a torque of 100. The values are positional and must follow the field order of
    // WheelSpec.
    static std::vector<WheelSpec> FourWheels()
    {
        WheelSpec front{true, true, 100, 30, true, true, false};
        WheelSpec back{true, true, 100, 0, true, false, true};
        return {front, front, back, back};
    }

    // The position is the centre of the box: a slab 1 high placed at y -0.5 has its top at y 0.
    GameObject* Slab(const std::string& name, Vector3 at, Vector3 size)
    {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
};

TEST_F(VehicleControllerTest, ConfigurationCheckReportsEachProblem)
{
    // One configuration and its expected outcome. The wheelsKept value is the length of the wheel
    // list after waking, which may be shorter than the list supplied.
    struct Case {
        const char* what;
        std::function<std::vector<WheelSpec>()> wheels;
        std::function<void(VehicleController&)> setup;
        bool initialized;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        int wheelsKept;
    };
    auto none = [](VehicleController&) {};
    // Closing error of a refused configuration. A case that is not initialized expects this line
    // after its own, so two errors in total.
    const std::string kProblems = "VehicleController: There were problems initializing Buggy. This class will not run.";
    // The two length mismatches end differently. Five entries with NumWheels 4 are cut to 4
    // without a message and the vehicle runs; four entries with NumWheels 6 are an error, and the
    // list stays at 4 rather than being padded.
    std::vector<Case> cases = {
        {"five entries, four used",
         [] {
             auto w = FourWheels();
             w.push_back(w.back());
             return w;
         },
         [](VehicleController& v) { v.NumWheels = 4; },
         true,
         {},
         {},
         4},
        {"torque wheel without torque",
         [] {
             return std::vector<WheelSpec>{{true, true, 0, 0, true, false, false}};
         },
         [](VehicleController& v) {
             // Removes the steering and e-brake settings this single wheel cannot serve, leaving
             // just the two torque warnings. Warnings do not stop the controller from
             // initializing.
             v.SteeringAxisName.clear();
             v.EBrakeButtonName.clear();
             v.EBrakePower = 0;
         },
         true,
         {},
         {"VehicleController: Buggy's wheel #1 is set to have torque but no torque value.",
          "VehicleController: Buggy has a throttle axis but no wheels with torque."},
         1},
        {"unknown throttle axis",
         FourWheels,
         [](VehicleController& v) { v.ThrottleAxisName = "Throttle"; },
         false,
         {"VehicleController: Buggy's throttle axis (Throttle) is not a valid axis name.", kProblems},
         {},
         4},
        {"wheel without collider",
         [] {
             auto w = FourWheels();
             // Index 1 appears as wheel #2 in the expected message, since the messages count from
             // one.
             w[1].collider = false;
             return w;
         },
         none,
         false,
         {"VehicleController: Buggy's wheel #2 does not have a wheel collider.", kProblems},
         {},
         4},
        {"wheel table shorter than NumWheels",
         FourWheels,
         [](VehicleController& v) { v.NumWheels = 6; },
         false,
         {"VehicleController: Buggy uses 6 wheels but lists only 4.", kProblems},
         {},
         4},
        {"e-brake button without power",
         FourWheels,
         [](VehicleController& v) { v.EBrakePower = 0; },
         true,
         {},
         {"VehicleController: Buggy has an e-brake button but no e-brake power."},
         4},
        {"in-air speeds without in-air control",
         FourWheels,
         [](VehicleController& v) { v.InAirYawSpeed = 10; },
         true,
         {},
         {"VehicleController: Buggy has in-air speeds but does not have in-air control."},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts its own messages, so those of the previous vehicle must be gone.
        log.Clear();
        VehicleController* v = Vehicle(c.wheels(), c.setup);
        EXPECT_EQ(v->IsInitialized(), c.initialized);
        EXPECT_EQ(int(v->Wheels.size()), c.wheelsKept);
        for (const std::string& e : c.errors) EXPECT_TRUE(log.Contains(e, LogLevel::Error)) << e;
        for (const std::string& w : c.warnings) EXPECT_TRUE(log.Contains(w, LogLevel::Warning)) << w;
        // The exact counts catch messages a case did not list; the searches above only prove that
        // the listed ones are present.
        EXPECT_EQ(log.Count(LogLevel::Warning), int(c.warnings.size()));
        EXPECT_EQ(log.Count(LogLevel::Error), int(c.errors.size()));
        Step(2, kDt);  // an inert controller never touches its wheels or body
        // Removed at once because the next case builds another Buggy at the same position.
        DestroyImmediate(v->GetGameObject());
    }
}

TEST_F(VehicleControllerTest, RideTriggersDriveTheVehicleAndPostRideNotifications)
{
    Slab("Floor", {0, -0.5f, 0}, {100, 1, 100});
    VehicleController* v = Vehicle(FourWheels(), [](VehicleController&) {});
    ASSERT_TRUE(v->IsInitialized());
    auto* listener = GameObject::Create("Rules")->AddComponent<RideListener>();
    NotificationCenter::DefaultCenter()->AddObserver(listener, "RideCar");
    NotificationCenter::DefaultCenter()->AddObserver(listener, "UnRideCar");
    GameObject* triggerGo = GameObject::Create("RideTrigger");
    auto* trigger = triggerGo->AddComponent<RideTriger>();
    trigger->car = v->GetGameObject();
    auto* stray = GameObject::Create("StrayTrigger")->AddComponent<RideTriger>();
    stray->car = triggerGo;  // an object without a VehicleController

    Step(5, kDt);
    EXPECT_FLOAT_EQ(v->rigibody->GetDrag(), 2.0f);  // nothing pressed
    // Drag reacts to the throttle even before anyone rides: 2.0 while idle, then back to the 0.3
    // that Vehicle() gave the body. Motor torque stays at 0 until the ride begins.
    VirtualAxisRegistry::Second()->SetAxis("Vertical", 1.0f);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(v->rigibody->GetDrag(), 0.3f);
    EXPECT_FLOAT_EQ(v->Wheels[0].Collider->GetMotorTorque(), 0.0f);  // nobody on board

    // A failed ride must also stay unannounced: the list of heard notifications checked at the end
    // has a single RideCar.
    stray->DoRide();
    EXPECT_TRUE(log.Contains("has no vehicle with a VehicleController", LogLevel::Error));
    trigger->DoRide();
    EXPECT_TRUE(v->isCanUse);
    Step(1, kDt);
    // Full throttle of 1.0 times the wheel's torque of 100. Steering is 0 because the Horizontal
    // axis was never moved.
    EXPECT_FLOAT_EQ(v->Wheels[0].Collider->GetMotorTorque(), 100.0f);
    EXPECT_FLOAT_EQ(v->Wheels[0].Collider->GetSteerAngle(), 0.0f);

    trigger->DoUnRide();  // getting off with the throttle held keeps the last torque
    // The throttle is released only after getting off. Drag still follows it back to 2.0, but the
    // wheel torque is no longer rewritten and stays at 100.
    VirtualAxisRegistry::Second()->SetAxis("Vertical", 0.0f);
    Step(1, kDt);
    EXPECT_FALSE(v->isCanUse);
    EXPECT_FLOAT_EQ(v->Wheels[0].Collider->GetMotorTorque(), 100.0f);
    EXPECT_FLOAT_EQ(v->rigibody->GetDrag(), 2.0f);

    EXPECT_EQ(listener->heard, (std::vector<std::string>{"RideCar", "UnRideCar"}));
    // Two entries mean that both notifications carried data. The size is asserted first because
    // the next line indexes the list.
    ASSERT_EQ(listener->triggers.size(), 2u);
    EXPECT_EQ(listener->triggers[0].Get(), trigger);
}

TEST_F(VehicleControllerTest, WheelReportsTheObjectItRollsOnto)
{
    std::vector<std::string> journal;
    GameObject* a = Slab("SlabA", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* b = Slab("SlabB", {30, -0.5f, 0}, {10, 1, 10});
    for (GameObject* s : {a, b}) s->AddComponent<WheelTarget>()->journal = &journal;
    // The hubs start 0.6 above the slab top, within the 0.7 a wheel can reach (0.3 suspension plus
    // 0.4 radius), so the vehicle begins in contact.
    VehicleController* v = Vehicle(FourWheels(), [](VehicleController&) {}, {0, 0.6f, 0});
    // Only the first wheel reports. The other three touch the same slab, yet the journal must hold
    // a single enter.
    auto* report = v->Wheels[0].Collider->GetGameObject()->AddComponent<WheelColiiderEnter>();
    Step(10, kDt);
    // Ten steps on one slab give one message: contact is reported when the target changes, not on
    // each step.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:SlabA"}));
    EXPECT_TRUE(report->hasHit);

    // Body and transform are moved together so that they agree on the new place. The jump skips
    // the gap between the slabs, and the exit must still come before the new enter.
    v->rigibody->SetPosition({30, 0.6f, 0});
    v->GetTransform()->SetPosition({30, 0.6f, 0});
    Step(5, kDt);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:SlabA", "exit:SlabA", "enter:SlabB"}));

    DestroyImmediate(b);  // the wheel's target dies under it: no message reaches a dead object
    Step(5, kDt);
    EXPECT_FALSE(report->hasHit);
    // With no contact left, the target falls back to the reporter's own object instead of keeping
    // a dead reference.
    EXPECT_EQ(report->target.Get(), report->GetGameObject());
}

TEST_F(VehicleControllerTest, EngineSoundStaysFiniteAndFallsSilentWhenFrozen)
{
    // The cases are a normal pitch limit, a limit of zero, and game time stopped. Only the last
    // must be silent.
    struct Case {
        float maxPitch;
        float timeScale;
        bool silent;
    } cases[] = {{0.6f, 1.0f, false}, {0.0f, 1.0f, false}, {0.6f, 0.0f, true}};
    Slab("Floor", {0, -0.5f, 0}, {100, 1, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxPitch);
        VehicleController* v = Vehicle(FourWheels(), [](VehicleController&) {});
        auto* audio = v->GetGameObject()->AddComponent<AudioCtrl>();
        audio->maxPitch = c.maxPitch;
        Step(2, kDt);
        // Gives the vehicle forward speed so that the sound has motion as well as throttle to
        // react to.
        v->rigibody->SetVelocity({0, 0, 8});
        VirtualAxisRegistry::Second()->SetAxis("Vertical", 1.0f);
        // Time is scaled only after two normal steps, so the frozen case starts from a vehicle
        // that was already running.
        TimeManager::Set_scale(c.timeScale);
        Step(3, kDt);
        for (AudioSource* s : {audio->motoSound.Get(), audio->runSound.Get()}) {
            ASSERT_NE(s, nullptr);
            // Rejects both NaN and infinity, and applies to every case, including the zero pitch
            // limit.
            EXPECT_TRUE(std::isfinite(s->GetVolume()));
            EXPECT_TRUE(std::isfinite(s->GetPitch()));
            if (c.silent) {
                EXPECT_FLOAT_EQ(s->GetVolume(), 0.0f);
            }
        }
        if (!c.silent) {
            EXPECT_GT(audio->motoSound->GetVolume(), 0.0f);
            // With a limit of zero the pitch may not rise above zero, yet the motor sound must
            // still have volume.
            EXPECT_LE(audio->pitch, c.maxPitch);
        }
        // The time scale and the axis outlive the vehicle, so both are reset before the next case
        // builds its own.
        TimeManager::Set_scale(1.0f);
        VirtualAxisRegistry::Second()->SetAxis("Vertical", 0.0f);
        DestroyImmediate(v->GetGameObject());
    }
}

}  // namespace
