// One frame of a four-wheel car driving on its wheel colliders from the main axes, through an engine
// with the physics, input and vehicles rooms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputRoom.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRoom.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicles/CarController.h"
#include "engine/vehicles/VehiclesRoom.h"

namespace {

// Measures engine frames while a car drives on a flat floor under constant throttle and steering.
// EngineScene owns the engine and installs its rooms, SetAxis feeds the virtual axes, and the
// benchmark assembles the car from a box, four wheels, a rigidbody and a controller. Untimed
// warm-up frames come before the timed ones, and both go through the same Frame call. This value
// is both the frame length and the engine's fixed time step, so frames and fixed steps advance at
// the same rate.
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;

/// An engine with the rooms a car needs and a floor.
struct EngineScene {
    std::unique_ptr<engine::Engine> engine;
    EngineScene()
    {
        // Console logging is off before the engine exists and comes back only after it is
        // destroyed, so set-up and teardown stay quiet too.
        engine::Log::SetConsole(false);
        engine = std::make_unique<engine::Engine>();
        engine->GetTimeState().fixedDeltaTime = kStep;
        engine::InstallPhysics(*engine);
        engine::InstallInput(*engine);
        engine::InstallVehicles(*engine);
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    }
    ~EngineScene()
    {
        engine.reset();
        engine::Log::SetConsole(true);
    }
    void Frame() { engine->Step(kStep); }
};

// Registers the axis on first use and then sets its value, which nothing here changes again.
// Without a main registry it does nothing, so the scene with its input room must be built first.
void SetAxis(const std::string& name, float value)
{
    engine::VirtualAxisRegistry* r = engine::VirtualAxisRegistry::Main();
    if (!r) return;
    if (!r->AxisExists(name)) r->RegisterAxis(std::make_shared<engine::VirtualAxis>(name));
    r->SetAxis(name, value);
}

// A 1200 kg car on four wheels driving at full throttle in circles on the floor.
void BM_CarStep_Engine(benchmark::State& state)
{
    EngineScene scene;
    SetAxis("Vertical", 1.0f);
    SetAxis("Horizontal", 0.3f);
    engine::GameObject* car = engine::GameObject::Create("Car");
    // With wheel centres 0.35 above the car's origin and a radius of 0.35, the wheels start with
    // their undersides 0.5 above the floor.
    car->GetTransform()->SetPosition({0, 0.5f, 0});
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize({1.8f, 0.6f, 4.0f});
    box->SetCenter({0, 0.6f, 0});
    // The loops give the four corners, 1.6 apart across the car and 2.6 along it.
    for (float x : {-0.8f, 0.8f})
        for (float z : {1.3f, -1.3f}) {
            engine::GameObject* w = engine::GameObject::Create("Wheel");
            w->GetTransform()->SetParent(car->GetTransform(), false);
            w->GetTransform()->SetLocalPosition({x, 0.35f, z});
            auto* wheel = w->AddComponent<engine::WheelCollider>();
            wheel->SetRadius(0.35f);
            wheel->SetSuspensionDistance(0.2f);
        }
    auto* rb = car->AddComponent<engine::Rigidbody>();
    rb->SetMass(1200.0f);
    // Set by hand below the box, whose underside is at local y = 0.3, to keep the car's weight
    // low.
    rb->SetCenterOfMass({0, 0.25f, 0});
    auto* controller = car->AddComponent<engine::CarController>();
    controller->maxSpeed = 60.0f;
    // 100 steps of 0.02 s give the car 2 simulated seconds to land and get moving before timing
    // starts.
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Frame();
    for (auto _ : state) scene.Frame();
    // Read once after the last frame, so it is the final speed and not an average; a value near
    // zero would show that the car was not driving.
    state.counters["km/h"] = controller->GetSpeed();
}
BENCHMARK(BM_CarStep_Engine)->Name("BM_CarStep/Engine")->Unit(benchmark::kMicrosecond);

}  // namespace
