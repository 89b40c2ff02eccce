// One physics step of a 200-body scene through the engine (a whole frame holding exactly one fixed
// step: transform sync, simulation, contact tracking and delivery) against the same world built and
// stepped straight on the simulation library, measured in the same run so the ratio is what counts.
// Also: 10,000 closest-hit ray casts through the engine (and through the library's own ray test).
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRoom.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;
constexpr int kRays = 10000;

// 200 unit boxes in two stacked layers of 10 x 10 on a floor, never falling asleep so that every step
// solves the full set of resting contacts.
struct BoxSpot {
    float x, y, z;
};
std::vector<BoxSpot> Spots()
{
    std::vector<BoxSpot> out;
    for (int layer = 0; layer < 2; ++layer)
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                out.push_back({(float(i) - 4.5f) * 1.5f, 0.5f + float(layer), (float(j) - 4.5f) * 1.5f});
    return out;
}

/// The engine's side: an engine with only the physics room, the scene made of objects.
struct EngineScene {
    std::unique_ptr<engine::Engine> engine;
    explicit EngineScene(bool withBoxes = true)
    {
        engine::Log::SetConsole(false);
        engine = std::make_unique<engine::Engine>();
        engine->GetTimeState().fixedDeltaTime = kStep;
        engine::InstallPhysics(*engine);
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
        if (!withBoxes) return;
        for (const BoxSpot& s : Spots()) {
            engine::GameObject* go = engine::GameObject::Create("Box");
            go->GetTransform()->SetPosition({s.x, s.y, s.z});
            go->AddComponent<engine::BoxCollider>();
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->SetAngularDrag(0.0f);
            rb->SetSleepThreshold(0.0f);
        }
    }
    ~EngineScene()
    {
        engine.reset();
        engine::Log::SetConsole(true);
    }
    void Frame() { engine->Step(kStep); }
};

/// The library's side: the same world, configured as the engine configures it.
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(50, 0.5f, 50)};
    btCollisionObject floor;
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareScene()
    {
        world.setGravity(btVector3(0, btScalar(-9.81), 0));
        world.setForceUpdateAllAabbs(false);
        floor.setCollisionShape(&floorShape);
        floor.setCollisionFlags(floor.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor.setFriction(0.6f);
        world.addCollisionObject(&floor);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (const BoxSpot& s : Spots()) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            auto rb = std::make_unique<btRigidBody>(info);
            rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z)));
            rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb->setFriction(0.6f);
            rb->setSleepingThresholds(0, 0);
            world.addRigidBody(rb.get());
            rb->setGravity(btVector3(0, btScalar(-9.81), 0));
            bodies.push_back(std::move(rb));
        }
    }
    ~BareScene()
    {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&floor);
    }
    void Step() { world.stepSimulation(kStep, 0); }
};

void BM_Step200_Engine(benchmark::State& state)
{
    EngineScene scene;
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Frame();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_Step200_Engine)->Name("BM_Step200/Engine")->Unit(benchmark::kMicrosecond);

void BM_Step200_Baseline(benchmark::State& state)
{
    BareScene scene;
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_Step200_Baseline)->Name("BM_Step200/Baseline")->Unit(benchmark::kMicrosecond);

// Rays from a ring of points around the boxes, aimed at points scattered over the scene.
struct RaySet {
    std::vector<engine::Vector3> origins, directions;
    RaySet()
    {
        uint32_t seed = 12345;
        auto next = [&seed]() {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < kRays; ++i) {
            engine::Vector3 from((next() - 0.5f) * 40.0f, 0.5f + next() * 4.0f, -20.0f);
            engine::Vector3 to((next() - 0.5f) * 16.0f, next() * 2.0f, (next() - 0.5f) * 16.0f);
            origins.push_back(from);
            directions.push_back(to - from);
        }
    }
};

void BM_Raycast10k_Engine(benchmark::State& state)
{
    EngineScene scene;
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Frame();
    RaySet rays;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRays; ++i) {
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(rays.origins[size_t(i)], rays.directions[size_t(i)], hit, 100.0f) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hit share"] = double(hits) / double(state.iterations() * kRays);
}
BENCHMARK(BM_Raycast10k_Engine)->Name("BM_Raycast10k/Engine")->Unit(benchmark::kMillisecond);

void BM_Raycast10k_Baseline(benchmark::State& state)
{
    BareScene scene;
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
    RaySet rays;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRays; ++i) {
            engine::Vector3 o = rays.origins[size_t(i)], d = rays.directions[size_t(i)].Normalized() * 100.0f;
            btVector3 from(o.x, o.y, o.z), to(o.x + d.x, o.y + d.y, o.z + d.z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            scene.world.rayTest(from, to, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hit share"] = double(hits) / double(state.iterations() * kRays);
}
BENCHMARK(BM_Raycast10k_Baseline)->Name("BM_Raycast10k/Baseline")->Unit(benchmark::kMillisecond);

}  // namespace
