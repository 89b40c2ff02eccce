// One frame of the vehicle test scene (the car, the helicopter, the camera rig and 10, 50 or 200
// traffic cars on the road loop) against the same physics world stepped alone, measured in the same
// run: the ratio minus one is the game logic's share of the frame, and the scaling row shows whether
// it grows with the cars alone. Each frame holds exactly one fixed step. In the baseline the traffic
// cars rock forward and back by a frame's travel, so the world step has the moving bodies it has
// in a frame. usPerCar is the frame's time per traffic car: flat when the frame is linear in cars.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterTypes.h"
#include "game/traffic/CreatCarTrigger.h"
#include "game/traffic/EasyTrafficSystem.h"
#include "game/traffic/NpcCar.h"

namespace {

constexpr double kStep = 0.02;

struct VehicleScene {
    std::string data;
    std::unique_ptr<engine::Runtime> runtime;

    explicit VehicleScene(int cars)
    {
        engine::Log::SetConsole(false);
        data = (std::filesystem::temp_directory_path() / ("vehicle-bench-" + std::to_string(::getpid()))).string();
        engine::RuntimeOptions options;
        options.contentDirectory = std::string(GAME_SOURCE_DIR) + "/content";
        options.dataDirectory = data;
        runtime = std::make_unique<engine::Runtime>(options);
        game::RegisterTypes(runtime->GetEngine().Types());
        (void)runtime->LoadContent();
        runtime->GetEngine().GetTimeState().fixedDeltaTime = float(kStep);
        runtime->Scenes().LoadScene("VehicleTest");
        Frames(1);
        if (engine::GameObject* heli = engine::GameObject::Find("Helicopter")) heli->SetActive(true);
        Frames(60);  // spawning opens after a second
        auto* traffic = engine::FindObjectOfType<EasyTrafficSystem>();
        auto points = traffic ? traffic->GetGameObject()->GetComponentsInChildren<CreatCarTrigger>()
                              : std::vector<CreatCarTrigger*>{};
        if (traffic) traffic->maxNpc = cars;
        // A few at a time, driving off between rounds, so the cars spread along the loop.
        for (int round = 0; traffic && !points.empty() && int(traffic->npcList.size()) < cars && round < 2000;
             ++round) {
            for (CreatCarTrigger* p : points) traffic->CreatCar(p);
            Frames(5);
        }
        Frames(100);
    }
    ~VehicleScene()
    {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        engine::Log::SetConsole(true);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime->GetEngine().Step(kStep);
    }
    // The timed frame, kept out of line so a profile can collect it alone
    // (valgrind --toggle-collect='*VehicleScene::TimedFrame*').
    [[gnu::noinline]] void TimedFrame() { runtime->GetEngine().Step(kStep); }
};

std::vector<engine::Transform*> TrafficCars()
{
    std::vector<engine::Transform*> cars;
    if (auto* traffic = engine::FindObjectOfType<EasyTrafficSystem>())
        for (const engine::Ref<NpcCar>& car : traffic->npcList)
            if (NpcCar* c = car.Get()) cars.push_back(c->GetTransform());
    return cars;
}

void VehicleFrame_Engine(benchmark::State& state)
{
    VehicleScene scene(int(state.range(0)));
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.TimedFrame();
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    size_t cars = TrafficCars().size();
    state.counters["trafficCars"] = double(cars);
    if (cars > 0 && state.iterations() > 0) state.counters["usPerCar"] = us / double(state.iterations()) / double(cars);
}

void VehicleFrame_Baseline(benchmark::State& state)
{
    VehicleScene scene(int(state.range(0)));
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Current();
    std::vector<engine::Transform*> cars = TrafficCars();
    std::vector<engine::Vector3> step;
    for (engine::Transform* car : cars) step.push_back(car->Forward() * float(5.0 * kStep));
    float sign = 1.0f;
    for (auto _ : state) {
        for (size_t i = 0; i < cars.size(); ++i) cars[i]->SetPosition(cars[i]->GetPosition() + step[i] * sign);
        sign = -sign;
        physics->OnFixedStep(float(kStep));
    }
}

}  // namespace

BENCHMARK(VehicleFrame_Engine)->Name("VehicleFrame/Engine")->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(VehicleFrame_Baseline)
    ->Name("VehicleFrame/Baseline")
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
