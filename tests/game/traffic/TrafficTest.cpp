/*
 * Runs the traffic system through simulated time: a manager spawns cars on request from trigger
 * points, and the cars drive from control point to control point of spline roads. The fixture
 * builds floor, roads, manager and points in code, while the cars come from the game's own prefab.
 * A request passes from a point's OnTriggerEnter to the manager's CreatCar, which may add a car to
 * npcList with the point's target as its goal. The random source is seeded just before the
 * requests that depend on it. Further tests compare the car's yaw arithmetic with the general
 * Euler functions and check the generated road loop.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/anim/Spline.h"
#include "engine/anim/SplineControlPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/AICar.h"
#include "game/traffic/CreatCarTrigger.h"
#include "game/traffic/EasyTrafficSystem.h"
#include "game/traffic/NpcCar.h"
#include "game/traffic/RoadPoint.h"
#include "game/traffic/TrafficPointInfo.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TrafficTest : public testing_support::EngineTest {
protected:
    // Points at the game's content directory instead of the test content, since the tests
    // instantiate the real car and road loop prefabs.
    std::string ContentDir() const override { return testing_support::TestContentDir() + "/../../content"; }

    // 50 frames a second; loop bounds such as 60 * 50 below are seconds times this rate.
    static constexpr double kDt = 0.02;
    // Adding 0.5 rounds to the nearest whole frame. Without it a quotient just under 55, as 1.1 /
    // 0.02 may give, would be cut to 54.
    void StepSeconds(double s) { Step(int(s / kDt + 0.5), kDt); }

    /// A seed whose first spawn draw (0..99) is `draw`.
    static uint64_t SeedDrawing(int draw)
    {
        // The search has no upper limit, so the wanted draw has to lie within 0 to 99 or the loop
        // would not end.
        for (uint64_t seed = 1;; ++seed) {
            Random r(seed);
            if (r.Range(0, 100) == draw) return seed;
        }
    }

    // The box is one unit high and centred at -0.5, so its top lies at y = 0, the height the
    // driving tests expect of the cars.
    GameObject* Floor()
    {
        GameObject* go = GameObject::Create("Floor");
        go->GetTransform()->SetPosition({0, -0.5f, 0});
        go->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        return go;
    }

    /// A road of control points at `points`, optionally under `parent`.
    Spline* Road(const std::string& name, const std::vector<Vector3>& points, Transform* parent = nullptr)
    {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent);
        auto* spline = go->AddComponent<Spline>();
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* p = GameObject::Create(name + "_P" + std::to_string(i));
            p->GetTransform()->SetParent(go->GetTransform());
            // The world position is set after parenting, so the point lands where the caller asked
            // even under a parent that is not at the origin.
            p->GetTransform()->SetPosition(points[i]);
            p->AddComponent<SplineControlPoint>();
        }
        spline->Refresh();
        return spline;
    }

    // With a single template in the list, the choice of template cannot change a test's outcome.
    EasyTrafficSystem* Manager()
    {
        GameObject* go = GameObject::Create("EasyTrafficSystem");
        auto* m = go->AddComponent<EasyTrafficSystem>();
        m->cars = {Prefab{"Traffic/NpcCar1"}};
        return m;
    }

    CreatCarTrigger* Point(EasyTrafficSystem* m, Vector3 at, SplineControlPoint* target)
    {
        GameObject* go = GameObject::Create("CarTriggerPoint");
        go->GetTransform()->SetPosition(at);
        auto* p = go->AddComponent<CreatCarTrigger>();
        p->rootSystem = m;
        p->target = target;
        return p;
    }

    // A trigger volume that tests hand directly to OnTriggerEnter, so it need not overlap
    // anything. The name and the layer tell the trigger points what has entered.
    Collider* Volume(const std::string& name, int layer = 0)
    {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        auto* c = go->AddComponent<BoxCollider>();
        c->SetIsTrigger(true);
        return c;
    }

    // A car made by hand to fill the manager's list. It is paused and lies 50 units below the
    // road, so it neither drives nor gets in the way of a spawn.
    NpcCar* LiveCar()
    {
        GameObject* go = GameObject::Create("Listed");
        go->GetTransform()->SetPosition({0, -50, 0});
        auto* car = go->AddComponent<NpcCar>();
        car->state = NpcCar::NpcCarState::pause;
        return car;
    }
};

TEST_F(TrafficTest, SpawnRequestPassesItsGatesInOrder)
{
    // Each row lets one condition decide. The draw has to be above 30, the list has to hold fewer
    // than ten live cars, and the first second after start has to be over. The rows about the cap
    // and the missing templates draw 99, so chance cannot be what stops them.
    struct Case {
        const char* name;
        double waitFirst;  // seconds after start before the request
        int draw;
        int listed;       // live cars already listed
        bool destroyOne;  // one of them destroyed before the request
        bool templates;
        bool spawns;
        const char* log;
    } cases[] = {
        {"within the first second", 0.5, 31, 0, false, true, false, nullptr},
        {"draw 30", 1.1, 30, 0, false, true, false, nullptr},
        {"draw 31", 1.1, 31, 0, false, true, true, nullptr},
        {"cap reached", 1.1, 99, 10, false, true, false, nullptr},
        {"cap with a destroyed car", 1.1, 99, 10, true, true, true, nullptr},
        {"no templates", 1.1, 99, 0, false, false, false, "no traffic car templates"},
    };
    Floor();
    Spline* road = Road("Road", {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EasyTrafficSystem* m = Manager();
        if (!c.templates) m->cars.clear();
        CreatCarTrigger* point = Point(m, {0, 0, 5}, road->GetControlPoints()[1]);
        for (int i = 0; i < c.listed; ++i) m->npcList.emplace_back(LiveCar());
        // The destroyed car leaves an empty reference in the list, which must not count towards
        // the cap: ten entries with nine live cars still allow a spawn.
        if (c.destroyOne) DestroyImmediate(m->npcList[3]->GetGameObject());
        StepSeconds(c.waitFirst);
        // Seeded after the waiting frames and right before the request, so the request's draw is
        // the first one from this seed.
        m->SeedRandom(SeedDrawing(c.draw));
        size_t before = m->npcList.size();
        m->CreatCar(point);

        // Empty entries are removed here so that the count covers live cars, whether or not the
        // request itself cleared them out.
        std::erase_if(m->npcList, [](const Ref<NpcCar>& car) { return car.IsEmpty(); });
        // For the row with a destroyed car this is 10 - 1 + 1 = 10.
        int expected = c.listed - (c.destroyOne ? 1 : 0) + (c.spawns ? 1 : 0);
        EXPECT_EQ(int(m->npcList.size()), expected) << "listed before: " << before;
        if (c.spawns) {
            // A new car is appended, so it is the last entry. It stands at the trigger point, z =
            // 5, and not at its goal at z = 20.
            NpcCar* car = m->npcList.back().Get();
            EXPECT_EQ(car->target.Get(), road->GetControlPoints()[1]);
            EXPECT_EQ(car->GetGameObject()->GetLayer(), engine::LayerMask::NameToLayer("NpcCar"));
            EXPECT_NEAR(Vector3::Distance(car->GetTransform()->GetPosition(), {0, 0, 5}), 0.0f, 1e-4f);
        }
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log, LogLevel::Error));
        }
        // Cars and manager go before the next row, which counts from its own list and must not
        // meet cars left standing at the point.
        for (const Ref<NpcCar>& car : m->npcList)
            if (car) DestroyImmediate(car->GetGameObject());
        DestroyImmediate(point->GetGameObject());
        DestroyImmediate(m->GetGameObject());
    }
}

TEST_F(TrafficTest, OccupiedPointWaitsAndParkingProbeStoresTheCheckpoint)
{
    Floor();
    Spline* road = Road("Road", {{0, 0, 0}, {0, 0, 20}});
    EasyTrafficSystem* m = Manager();
    CreatCarTrigger* point = Point(m, {3, 2, 5}, road->GetControlPoints()[1]);
    // The turn matters at the end, where the parking probe stores the point's yaw.
    point->GetTransform()->SetEulerAngles({0, 90, 0});
    StepSeconds(1.1);
    ASSERT_TRUE(m->canUse);

    Collider* npc = Volume("Npc", engine::LayerMask::NameToLayer("NpcCar"));
    Collider* player = Volume("CarMainTrigger");
    // The same collider enters twice but must be listed once.
    point->OnTriggerEnter(npc);
    point->OnTriggerEnter(npc);
    EXPECT_EQ(point->occupyCars.size(), 1u);
    // A draw of 50 passes the chance gate, so the occupied point is the reason that no car
    // appears.
    m->SeedRandom(SeedDrawing(50));
    point->OnTriggerEnter(player);
    EXPECT_TRUE(m->npcList.empty());

    // Destroyed while inside: no exit reaches the point, the next pass clears it.
    DestroyImmediate(npc->GetGameObject());
    point->OnTriggerEnter(player);
    EXPECT_TRUE(point->occupyCars.empty());
    EXPECT_EQ(m->npcList.size(), 1u);

    Collider* probe = Volume("ParkCube");
    point->OnTriggerEnter(probe);
    // The stored place is one unit above the point: y goes from 2 to 3, with x, z and yaw
    // unchanged.
    EXPECT_NEAR(Vector3::Distance(m->oldCarPosition, {3, 3, 5}), 0.0f, 1e-4f);
    EXPECT_NEAR(m->oldCarAngle.y, 90.0f, 1e-3f);
}

TEST_F(TrafficTest, CarFollowsItsRoadThroughTheJunctionAndStopsAtADeadEnd)
{
    Floor();
    Spline* a = Road("RoadA", {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}});
    Spline* b = Road("RoadB", {{0, 0, 60}, {20, 0, 60}});
    // The junction sits on RoadA's last point and names RoadB's first point as the way on. RoadB's
    // last point gets none, which makes it the dead end.
    a->GetControlPoints()[2]->GetGameObject()->AddComponent<TrafficPointInfo>()->nextSegments = {
        b->GetControlPoints()[0]};
    Step(1, kDt);
    GameObject* go = Resources::Instantiate("Traffic/NpcCar1", {0, 0, 0}, Quaternion::Identity());
    ASSERT_NE(go, nullptr);
    auto* car = go->GetComponent<NpcCar>();
    // The car starts on the first point, so its goal is the second; the first never shows up among
    // the points reached.
    car->target = a->GetControlPoints()[1];

    std::vector<std::string> reached;
    // At most 60 simulated seconds, ending early once the car leaves the run state, so a car that
    // never arrives fails the checks instead of hanging the test.
    for (int i = 0; i < 60 * 50 && car->state == NpcCar::NpcCarState::run; ++i) {
        SplineControlPoint* before = car->target.Get();
        Step(1, kDt);
        // A point counts as reached when the goal moves on from it. At the dead end the goal does
        // not change, so RoadB_P1 is not in the list.
        if (car->target.Get() != before) reached.push_back(before->GetGameObject()->Name());
        EXPECT_NEAR(go->GetTransform()->GetPosition().y, 0.0f, 1e-3f);
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"RoadA_P1", "RoadA_P2", "RoadB_P0"}));
    // RoadB's last point has no junction: the car logs and stands.
    EXPECT_EQ(car->state, NpcCar::NpcCarState::pause);
    EXPECT_FLOAT_EQ(car->nowSpeed, 0.0f);
    EXPECT_TRUE(log.Contains("with no junction to go on", LogLevel::Error));
    Vector3 d = go->GetTransform()->GetPosition() - b->GetControlPoints()[1]->GetPosition();
    // Measured on the ground plane, since the car need not stop exactly on the point.
    EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), 6.0f);
}

TEST_F(TrafficTest, HitCarStandsThenRegainsCruisingSpeed)
{
    struct Case {
        float timeScale;
        bool withBody;
        bool recovers;
    } cases[] = {{1.0f, true, true}, {0.0f, true, false}, {1.0f, false, true}};
    // The rows cover a normal recovery, a hit whose waiting time does not pass because time is
    // frozen, and a contact without a rigidbody, which must not count as a hit at all.
    Floor();
    GameObject* other = GameObject::Create("Player");
    auto* body = other->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    for (const Case& c : cases) {
        // The row before may have left time frozen, so the scale is set back before the new car
        // takes its first frame.
        Time::SetTimeScale(1.0f);
        GameObject* go = Resources::Instantiate("Traffic/NpcCar1", {0, 0, 0}, Quaternion::Identity());
        auto* car = go->GetComponent<NpcCar>();
        Step(1, kDt);
        Collision hit;
        hit.rigidbody = c.withBody ? body : nullptr;
        car->OnCollisionEnter(hit);
        if (!c.withBody) {
            EXPECT_EQ(car->state, NpcCar::NpcCarState::run);
            DestroyImmediate(go);
            continue;
        }
        EXPECT_EQ(car->state, NpcCar::NpcCarState::hit);
        Time::SetTimeScale(c.timeScale);
        // 4.9 seconds still find the car standing and 5.1 find it running, which puts the wait at
        // about five seconds. Under a time scale of 0 the same frames must not end it.
        StepSeconds(4.9);
        EXPECT_EQ(car->state, NpcCar::NpcCarState::hit);
        EXPECT_FLOAT_EQ(car->nowSpeed, 0.0f);
        StepSeconds(0.2);
        EXPECT_EQ(car->state == NpcCar::NpcCarState::run, c.recovers) << c.timeScale;
        if (c.recovers) {
            // Speed comes back gradually: about 3 one second later, then exactly 5, so it must
            // stop at the cruising speed and not overshoot.
            StepSeconds(1.0);
            EXPECT_NEAR(car->nowSpeed, 3.0f, 0.35f);
            StepSeconds(1.0);
            EXPECT_FLOAT_EQ(car->nowSpeed, 5.0f);
        }
        DestroyImmediate(go);
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(TrafficTest, DrivingCarPutsItsCurrentBodyToSleep)
{
    Floor();
    GameObject* go = Resources::Instantiate("Traffic/NpcCar1", {0, 0, 0}, Quaternion::Identity());
    ASSERT_NE(go, nullptr);
    Step(2, kDt);
    // A body swapped in while the car drives is the one held asleep from the next frame on.
    DestroyImmediate(go->GetComponent<Rigidbody>());
    auto* fresh = go->AddComponent<Rigidbody>();
    fresh->SetUseGravity(true);
    Step(1, kDt);
    EXPECT_TRUE(fresh->IsSleeping());
    DestroyImmediate(fresh);
    // One frame with no body at all: the car has to get through it and still pick up the body
    // added afterwards.
    Step(1, kDt);
    auto* again = go->AddComponent<Rigidbody>();
    Step(1, kDt);
    EXPECT_TRUE(again->IsSleeping());
}

TEST_F(TrafficTest, CarSeesItsGoalMoveWithItsRoad)
{
    Floor();
    Spline* road = Road("Road", {{0, 0, 0}, {0, 0, 60}, {0, 0, 120}});
    Step(1, kDt);
    GameObject* go = Resources::Instantiate("Traffic/NpcCar1", {0, 0, 0}, Quaternion::Identity());
    ASSERT_NE(go, nullptr);
    auto* car = go->GetComponent<NpcCar>();
    car->target = road->GetControlPoints()[1];
    // A tenth of a second is far too short to cover 60 units, so the goal must still be the same.
    Step(5, kDt);
    EXPECT_EQ(car->target.Get(), road->GetControlPoints()[1]);
    // The road is moved so that its point lies at the car: the car takes it as reached.
    Vector3 at = go->GetTransform()->GetPosition();
    // The control points are children of the road and move with it. With the car at z = 0.5, say,
    // the road goes to -59.5 and its second point from 60 to 0.5. Refresh is not called, so the
    // car has to notice the move by itself.
    road->GetTransform()->SetPosition(Vector3(at.x, 0.0f, at.z - 60.0f));
    Step(1, kDt);
    EXPECT_EQ(car->target.Get(), road->GetControlPoints()[2]);
}

TEST_F(TrafficTest, CarDrivingStraightOnFromFlatGroundTakesTheSlopesTilt)
{
    // Straight on, the car's heading repeats from frame to frame while the ground under it changes.
    Floor();
    GameObject* slope = GameObject::Create("Slope");
    slope->GetTransform()->SetPosition({0, 0, 45});
    // Minus 8 degrees about x raises the far end. The box starts below the floor, and its top
    // comes through at about z = 41, so the car has a flat stretch first.
    slope->GetTransform()->SetRotation(Quaternion::Euler(-8.0f, 0.0f, 0.0f));
    slope->AddComponent<BoxCollider>()->SetSize({40, 1, 30});
    Vector3 slopeUp = slope->GetTransform()->Up();
    Spline* road = Road("Road", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
    Step(1, kDt);
    GameObject* go = Resources::Instantiate("Traffic/NpcCar1", {0, 0, 0}, Quaternion::Identity());
    ASSERT_NE(go, nullptr);
    go->GetComponent<NpcCar>()->target = road->GetControlPoints()[1];
    Transform* car = go->GetTransform();

    int onSlope = 0;
    float lastUpOnSlope = 0.0f;
    for (int i = 0; i < 20 * 50; ++i) {
        Step(1, kDt);
        Vector3 at = car->GetPosition();
        // On this stretch the car must still be level, which rules out a tilt taken too early.
        if (at.z > 5.0f && at.z < 20.0f) {
            EXPECT_GT(Vector3::Dot(car->Up(), Vector3::Up()), 0.9999f) << at.z;
        }
        if (at.y > 0.3f) {  // above the floor: on the slope
            ++onSlope;
            lastUpOnSlope = Vector3::Dot(car->Up(), slopeUp);
        }
    }
    // The slope is about 16 units long above this height; at 5 units a second, or 0.1 a frame,
    // that is some 160 frames. More than 100 shows that the car really climbed it.
    EXPECT_GT(onSlope, 100);
    EXPECT_GT(lastUpOnSlope, 0.998f);  // level would stay near cos 8 degrees, 0.990
}

TEST_F(TrafficTest, WheelsTurnFromTheirOwnRotations)
{
    Floor();
    GameObject* go = Resources::Instantiate("Traffic/NpcCar1", {0, 0, 0}, Quaternion::Identity());
    ASSERT_NE(go, nullptr);
    auto* car = go->GetComponent<NpcCar>();
    ASSERT_EQ(car->wheels.size(), 4u);
    // One wheel mounted the other way round: it spins about its own axle, not as the other three.
    car->wheels[2]->SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Step(10, kDt);
    Quaternion front = car->wheels[0]->GetLocalRotation();
    // Shows that the wheels have turned at all; without it the comparisons below would also hold
    // for wheels that stand still.
    EXPECT_GT(Quaternion::Angle(front, Quaternion::Identity()), 10.0f);
    for (int i : {1, 3}) EXPECT_LT(Quaternion::Angle(car->wheels[size_t(i)]->GetLocalRotation(), front), 1e-3f);
    Quaternion flipped = car->wheels[2]->GetLocalRotation();
    // Spinning about its own axle leaves the axle where it was, so right must still map to (-1, 0,
    // 0).
    EXPECT_LT((flipped * Vector3::Right() - Vector3(-1, 0, 0)).Magnitude(), 1e-4f);
    // The mounting rotation stands on the left and the spin on the right, so the spin is applied
    // in the wheel's own frame.
    EXPECT_NEAR(Quaternion::Angle(flipped, Quaternion::Euler(0.0f, 180.0f, 0.0f) * front), 0.0f, 1e-3f);
}

// A car keeps what its ray and wheel handles resolved to from frame to frame: a handle set anew, or
// one whose object is destroyed, must be read again at once.
TEST_F(TrafficTest, CarReadsItsRayAndWheelsAnewWhenTheyAreSetOrDestroyed)
{
    Floor();
    GameObject* wall = GameObject::Create("Wall");
    // The wall is 0.1 thick, so its near face is at z = 2.9, and it reaches from 0.3 to 1.3 in
    // height, across a ray cast at 0.8.
    wall->GetTransform()->SetPosition({0, 0.8f, 2.95f});
    wall->AddComponent<BoxCollider>()->SetSize({4, 1, 0.1f});
    GameObject* go = Resources::Instantiate("Traffic/NpcCar1", {0, 0, 0}, Quaternion::Identity());
    ASSERT_NE(go, nullptr);
    auto* car = go->GetComponent<NpcCar>();
    ASSERT_EQ(car->wheels.size(), 4u);
    Step(2, kDt);

    // A wheel slot given another transform: that one turns from then on, the one it replaced stands.
    Transform* old = car->wheels[1].Get();
    GameObject* spare = GameObject::Create("Spare");
    spare->GetTransform()->SetParent(go->GetTransform(), false);
    car->wheels[1] = spare->GetTransform();
    const Quaternion oldAt = old->GetLocalRotation();
    Step(2, kDt);
    const Quaternion oldNow = old->GetLocalRotation();
    // Compared byte by byte, so even the smallest turn of the replaced wheel would show.
    EXPECT_EQ(std::memcmp(&oldAt, &oldNow, sizeof oldAt), 0);
    EXPECT_GT(Quaternion::Angle(spare->GetTransform()->GetLocalRotation(), Quaternion::Identity()), 1.0f);

    // The nose ray meets the wall and the car stands. A kerb lies ahead of its own place, under its
    // box: with the wall and its ray object gone, the car casts from its own place, meets the kerb and
    // still stands; a new ray at the nose, clear of everything, lets it drive off.
    Step(40, kDt);
    ASSERT_EQ(car->nowSpeed, 0.0f);
    GameObject* kerb = GameObject::Create("Kerb");
    // The kerb reaches 0.05 above the car's own height, far below the nose ray, so a ray from the
    // car's own place can meet it and one at the nose cannot.
    kerb->GetTransform()->SetPosition(go->GetTransform()->GetPosition() + Vector3(0, 0, 0.3f));
    kerb->AddComponent<BoxCollider>()->SetSize({1, 0.1f, 0.1f});
    Destroy(wall);
    Destroy(car->ray.Get()->GetGameObject());
    Step(3, kDt);
    // The wall is gone, so a car that went on without its ray object would have started to move by
    // now.
    EXPECT_EQ(car->nowSpeed, 0.0f);
    GameObject* nose = GameObject::Create("Nose");
    nose->GetTransform()->SetParent(go->GetTransform(), false);
    nose->GetTransform()->SetLocalPosition({0, 0.8f, 2.1f});
    car->ray = nose->GetTransform();
    Step(3, kDt);
    EXPECT_GT(car->nowSpeed, 0.0f);
}

TEST_F(TrafficTest, CheckpointFromAnObjectIsOneUnitAbove)
{
    EasyTrafficSystem* m = Manager();
    // The checkpoint has a default place before any object has set one.
    EXPECT_NEAR(Vector3::Distance(m->oldCarPosition, {-535.71f, -14.11899f, 778.52f}), 0.0f, 1e-3f);
    GameObject* node = GameObject::Create("Node");
    node->GetTransform()->SetPosition({10, 2, -4});
    node->GetTransform()->SetEulerAngles({0, 45, 0});
    m->FreashPoint(node);
    // One unit is added to the height, 2 to 3; the yaw of 45 is kept as it is.
    EXPECT_NEAR(Vector3::Distance(m->oldCarPosition, {10, 3, -4}), 0.0f, 1e-4f);
    EXPECT_NEAR(m->oldCarAngle.y, 45.0f, 1e-3f);
}

TEST_F(TrafficTest, AiCarLosesItsSelfRemovingPointsAndDrivesStraightOn)
{
    Floor();
    GameObject* pointGo = GameObject::Create("RoadPoint");
    pointGo->GetTransform()->SetPosition({0, 0, 50});
    auto* point = pointGo->AddComponent<RoadPoint>();
    GameObject* carGo = GameObject::Create("AICar");
    // The box is one unit high, so at 0.5 it rests on the floor.
    carGo->GetTransform()->SetPosition({0, 0.5f, 0});
    // The car faces +x while the point lies along +z. If it still steered for the point, z would
    // move away from 0.
    carGo->GetTransform()->SetEulerAngles({0, 90, 0});
    carGo->AddComponent<BoxCollider>()->SetSize({1, 1, 2});
    auto* body = carGo->AddComponent<Rigidbody>();
    body->SetMass(1000.0f);
    body->SetFreezeRotation(true);
    auto* car = carGo->AddComponent<AICar>();
    car->point = point;
    Step(1, kDt);
    // After one frame the point has removed itself, and the car's reference has to read as empty
    // rather than dangle.
    EXPECT_FALSE(car->point);
    StepSeconds(1.0);
    Vector3 at = carGo->GetTransform()->GetPosition();
    // One second at about 10 units a second, straight along its heading.
    EXPECT_NEAR(at.x, 10.0f, 0.5f);
    EXPECT_NEAR(at.z, 0.0f, 0.05f);
}

TEST_F(TrafficTest, TriggerPointsAreBuiltAlongEveryRoadOnce)
{
    struct Case {
        const char* what;
        bool closed;
        float spacing;
    } cases[] = {
        {"open road", false, 10.0f},
        {"closed road", true, 10.0f},  // positions wrap round a loop: its length ends the walk
        {"no spacing", false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EasyTrafficSystem* m = Manager();
        m->creatPointDistance = c.spacing;
        Spline* road = Road("Road",
                            c.closed ? std::vector<Vector3>{{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}}
                                     : std::vector<Vector3>{{0, 0, 0}, {0, 0, 20}, {0, 0, 40}},
                            m->GetTransform());
        // The same builder serves both road shapes; the closed flag joins the last point back to
        // the first.
        road->closed = c.closed;
        m->CreatPoints();
        m->CreatPoints();  // a rebuild replaces the points
        std::vector<CreatCarTrigger*> points = m->GetGameObject()->GetComponentsInChildren<CreatCarTrigger>(true);
        // One point for each spacing begun: a road of 35 units with a spacing of 10 would get 4.
        // Without a spacing there must be none, and the test avoids dividing by zero.
        size_t expected = c.spacing > 0.0f ? size_t(std::ceil(road->GetLength() / c.spacing)) : 0u;
        EXPECT_EQ(points.size(), expected);
        // Still one road after two builds, so the list is refilled and not added to.
        ASSERT_EQ(m->roads.size(), 1u);
        for (CreatCarTrigger* p : points) {
            EXPECT_EQ(p->GetGameObject()->Name(), "CarTriggerPoint");
            EXPECT_EQ(p->rootSystem.Get(), m);
            EXPECT_TRUE(p->target);
        }
        if (c.spacing <= 0.0f) {
            EXPECT_TRUE(log.Contains("creatPointDistance must be above 0", LogLevel::Error));
        }
        DestroyImmediate(m->GetGameObject());
    }
}

TEST(NpcCarMathTest, YawAndYawRotationMatchTheEulerConversionsBitForBit)
{
    // The car works its heading out by these; a drift of one bit would move every traffic car.
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    std::vector<Quaternion> rotations = {
        Quaternion::Identity(),
        {0.0f, 0.0f, 0.0f, -1.0f},
        {0.0f, 0.0f, 0.0f, 0.0f},
        {0.3f, 0.4f, 0.1f, 2.0f},                 // not normalised
        Quaternion::Euler(90.0f, 30.0f, 0.0f),    // gimbal lock, x up
        Quaternion::Euler(-90.0f, 200.0f, 0.0f),  // gimbal lock, x down
        Quaternion::Euler(89.9999f, 10.0f, 5.0f),
    };
    for (int i = 0; i < 720; ++i) {
        // Half-degree steps from -0.25 to 359.25, shifted so that they miss the round angles.
        float yaw = float(i) * 0.5f - 0.25f;
        rotations.push_back(Quaternion::LookRotation(Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::Forward()));
        // Pitch runs from -18 to 18 and roll from -11 to 11. As 37 and 23 share no factor, a pair
        // would repeat only after 851 steps, more than the 720 taken.
        rotations.push_back(Quaternion::Euler(float(i % 37) - 18.0f, yaw, float(i % 23) - 11.0f));
        Quaternion q = Quaternion::Euler(0.0f, yaw, 0.0f);
        // Negating all four parts gives the same rotation with other signs on the way through the
        // formula.
        rotations.push_back({-q.x, -q.y, -q.z, -q.w});
    }
    for (const Quaternion& q : rotations) EXPECT_EQ(bits(NpcCar::Yaw(q)), bits(q.EulerAngles().y)) << q.ToString();

    // Picked for the edges: both zeros, quarter turns, just under a full turn, a negative angle,
    // more than two turns and a value close to zero.
    std::vector<float> yaws = {0.0f, -0.0f, 90.0f, 180.0f, 270.0f, 359.99998f, -45.0f, 720.5f, 1e-30f};
    for (int i = 0; i < 3600; ++i) yaws.push_back(float(i) * 0.1f + 0.0371f);
    for (float yaw : yaws) {
        Quaternion a = NpcCar::YawRotation(yaw), b = Quaternion::Euler(0.0f, yaw, 0.0f);
        EXPECT_EQ(bits(a.x), bits(b.x)) << yaw;
        EXPECT_EQ(bits(a.y), bits(b.y)) << yaw;
        EXPECT_EQ(bits(a.z), bits(b.z)) << yaw;
        EXPECT_EQ(bits(a.w), bits(b.w)) << yaw;
    }
}

// Runs the generator in its check mode and fails on a nonzero exit status, so python3 has to be on
// the path where the tests run.
TEST(TrafficContentTest, GeneratedRoadLoopIsUpToDate)
{
    const std::string cmd = "python3 " + std::string(GAME_SOURCE_DIR) + "/content/generators/road_loop.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(TrafficTest, RoadLoopKeepsAtMostTenCarsLappingItsRoad)
{
    Floor();
    GameObject* loop = Resources::Instantiate("VehicleTest/RoadLoop");
    ASSERT_NE(loop, nullptr);
    auto* m = loop->GetComponent<EasyTrafficSystem>();
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(Vector3::Distance(m->oldCarPosition, {-535.71f, -14.11899f, 778.52f}), 0.0f, 1e-3f);
    std::vector<CreatCarTrigger*> points = loop->GetComponentsInChildren<CreatCarTrigger>(true);
    ASSERT_EQ(points.size(), 44u);
    // Points loaded from the prefab must have their links to the manager and to a control point
    // resolved, since the requests below depend on both.
    for (CreatCarTrigger* p : points) {
        ASSERT_EQ(p->rootSystem.Get(), m);
        ASSERT_TRUE(p->target);
    }
    // A fixed seed makes the draws, and with them the places where cars appear, the same on every
    // run.
    m->SeedRandom(7);
    StepSeconds(1.1);
    Collider* player = Volume("CarMainTrigger");
    // Two rounds over 44 points make 88 requests, and a draw passes in 69 of 100 cases. That gives
    // far more than ten chances to spawn, so the cap decides the count.
    for (int lap = 0; lap < 2; ++lap)
        for (CreatCarTrigger* p : points) p->OnTriggerEnter(player);
    EXPECT_EQ(m->npcList.size(), 10u);

    StepSeconds(30.0);  // more than a lap at 5 to 6 units a second
    for (const Ref<NpcCar>& car : m->npcList) {
        ASSERT_TRUE(car);
        EXPECT_EQ(car->state, NpcCar::NpcCarState::run);
        Vector3 at = car->GetTransform()->GetPosition();
        EXPECT_NEAR(at.y, 0.0f, 1e-3f);
        // Still on the rounded rectangle around (0, -120): within a few units of its edge.
        float dx = std::fabs(at.x) - 80.0f, dz = std::fabs(at.z + 120.0f) - 40.0f;
        // The larger of the two is the distance outside the rectangle, negative inside: at (82,
        // -120), dx is 2 and dz is -40, so the result is 2. The inner limit is wider because the
        // rounded corners cut inside the rectangle.
        EXPECT_LT(std::max(dx, dz), 3.0f) << at.x << " " << at.z;
        EXPECT_GT(std::max(dx, dz), -8.0f) << at.x << " " << at.z;
    }
}

}  // namespace
