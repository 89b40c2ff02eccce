#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::ContactProbe;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnceEach)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0.0f, true);
    auto* zoneProbe = zone->AddComponent<ContactProbe>();
    GameObject* ball = Ball("Ball", {-4, 0, 0}, 0.5f, 1.0f);
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});

    StepSeconds(2.0);
    EXPECT_GT(ball->GetTransform()->GetPosition().x, 4.0f);  // a trigger does not stop anything
    EXPECT_EQ(zoneProbe->events, (std::vector<std::string>{"trigger-enter:Ball", "trigger-exit:Ball"}));
    EXPECT_EQ(ballProbe->events, (std::vector<std::string>{"trigger-enter:Zone", "trigger-exit:Zone"}));
    // Inside for about 3 units at 5 units per second: some 30 steps of stay.
    EXPECT_GT(zoneProbe->triggerStay, 20);
    EXPECT_LT(zoneProbe->triggerStay, 40);
    EXPECT_EQ(zoneProbe->collisionEnter, 0);
}

// Every way a collider can leave a trigger while inside it ends with one exit for the trigger.
TEST_F(PhysicsTest, TriggerGetsExitWhenTheInsideColliderGoes)
{
    struct Case {
        const char* name;
        std::function<void(GameObject*)> leave;
        std::function<void(GameObject*)> back;  // null: it does not come back
    };
    std::vector<Case> cases = {
        {"destroy object", [](GameObject* g) { Destroy(g); }, nullptr},
        {"destroy collider", [](GameObject* g) { Destroy(g->GetComponent<Collider>()); }, nullptr},
        {"destroy at once", [](GameObject* g) { DestroyImmediate(g); }, nullptr},
        {"disable collider", [](GameObject* g) { g->GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject* g) { g->GetComponent<Collider>()->SetEnabled(true); }},
        {"deactivate object", [](GameObject* g) { g->SetActive(false); }, [](GameObject* g) { g->SetActive(true); }},
    };
    Physics::SetGravity(Vector3::Zero());
    for (const Case& c : cases) {
        GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, 0.0f, true);
        auto* probe = zone->AddComponent<ContactProbe>();
        GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, 1.0f);
        Step(2, kStep);
        ASSERT_EQ(probe->Inside(), 1) << c.name;
        c.leave(ball);
        Step(3, kStep);
        EXPECT_EQ(probe->triggerEnter, 1) << c.name;
        EXPECT_EQ(probe->triggerExit, 1) << c.name;
        EXPECT_EQ(probe->events.back(), "trigger-exit:Ball") << c.name;
        if (c.back) {
            c.back(ball);
            Step(2, kStep);
            EXPECT_EQ(probe->Inside(), 1) << c.name;
            EXPECT_EQ(probe->triggerEnter, 2) << c.name;
        }
        DestroyImmediate(zone);
        if (c.back) DestroyImmediate(ball);
        Step(1, kStep);
    }
}

TEST_F(PhysicsTest, TriggerOnAMovingBodySeesStaticColliders)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject* post = Box("Post", {3, 0, 0}, {1, 1, 1});
    auto* postProbe = post->AddComponent<ContactProbe>();
    GameObject* car = GameObject::Create("Car");
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject* probeChild = GameObject::Create("ParkCube");
    probeChild->GetTransform()->SetParent(car->GetTransform(), false);
    auto* cube = probeChild->AddComponent<BoxCollider>();
    cube->SetIsTrigger(true);
    auto* carProbe = car->AddComponent<ContactProbe>();
    EXPECT_EQ(cube->GetAttachedRigidbody(), rb);
    for (int i = 1; i <= 60; ++i) {
        rb->MovePosition({0.1f * float(i), 0, 0});
        Step(1, kStep);
    }
    // The message reaches the collider's object's body owner as well as the static side.
    EXPECT_EQ(carProbe->events, (std::vector<std::string>{"trigger-enter:Post", "trigger-exit:Post"}));
    EXPECT_EQ(postProbe->events, (std::vector<std::string>{"trigger-enter:ParkCube", "trigger-exit:ParkCube"}));
}

TEST_F(PhysicsTest, CollisionEnterStayExitWithContacts)
{
    GameObject* floor = Floor();
    auto* floorProbe = floor->AddComponent<ContactProbe>();
    GameObject* box = Box("Crate", {0, 3, 0}, {1, 1, 1}, 2.0f);
    auto* probe = box->AddComponent<ContactProbe>();
    StepSeconds(1.5);

    ASSERT_EQ(probe->collisionEnter, 1);
    EXPECT_EQ(floorProbe->collisionEnter, 1);
    EXPECT_GT(probe->collisionStay, 10);
    const Collision& c = probe->firstEnter;
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.collider, floor->GetComponent<Collider>());
    ASSERT_GT(c.ContactCount(), 0);
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the floor towards the crate
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);    // the first contact of a fast fall is a deep one
        EXPECT_EQ(p.thisCollider, box->GetComponent<Collider>());
    }
    // The crate hit the floor at about sqrt(2 g h) = 7 units per second; seen from the crate the
    // floor comes up at it.
    EXPECT_NEAR(c.relativeVelocity.y, 7.0f, 0.4f);
    EXPECT_GT(c.impulse.y, 0.0f);
    EXPECT_EQ(floorProbe->firstEnter.rigidbody, box->GetComponent<Rigidbody>());
    EXPECT_NEAR(floorProbe->firstEnter.contacts[0].normal.y, -1.0f, 1e-3f);

    box->GetTransform()->SetPosition({0, 5, 0});
    Step(2, kStep);
    EXPECT_EQ(probe->collisionExit, 1);
    EXPECT_EQ(floorProbe->collisionExit, 1);
    EXPECT_EQ(probe->events.back(), "collision-exit:Floor");
}

namespace {
// At the first collision it hears, reshapes another body and runs queries: the first rebuilds that
// body in the world at once, freeing what the world kept of its contacts; the second takes that
// memory for contacts of its own.
class Reshaper : public Behaviour {
public:
    GameObject* other = nullptr;
    static inline bool done = false;
    void OnCollisionEnter(const Collision&) override
    {
        if (done || !other) return;
        done = true;
        other->GetComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.01f});
        Physics::Raycast({0, 10, 0}, Vector3::Down(), 20.0f);
        (void)Physics::OverlapSphere(other->GetTransform()->GetPosition(), 1.0f);
    }
};
}  // namespace

// Two crates land on the floor in the same step; the first callback rebuilds the other crate before
// its enter is delivered. That enter still tells the landing as it was: points, impulse, speed.
TEST_F(PhysicsTest, AnEnterAfterACallbackRebuiltItsBodyTellsTheLandingAsItWas)
{
    Floor();
    GameObject* left = Box("Left", {-3, 3, 0}, {1, 1, 1}, 2.0f);
    GameObject* right = Box("Right", {3, 3, 0}, {1, 1, 1}, 2.0f);
    Reshaper::done = false;
    left->AddComponent<Reshaper>()->other = right;
    right->AddComponent<Reshaper>()->other = left;
    auto* leftProbe = left->AddComponent<ContactProbe>();
    auto* rightProbe = right->AddComponent<ContactProbe>();
    StepSeconds(1.5);
    ASSERT_TRUE(Reshaper::done);
    for (ContactProbe* probe : {leftProbe, rightProbe}) {
        const std::string name = probe->GetGameObject()->Name();
        ASSERT_TRUE(probe->haveEnter) << name;
        const Collision& c = probe->firstEnter;
        ASSERT_GT(c.ContactCount(), 0) << name;
        for (const ContactPoint& p : c.contacts) {
            EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << name;
            EXPECT_NEAR(p.point.y, 0.0f, 0.1f) << name;
        }
        EXPECT_NEAR(c.relativeVelocity.y, 7.0f, 0.4f) << name;
        EXPECT_GT(c.impulse.y, 0.0f) << name;
    }
}

namespace {
// Destroys the other side as soon as it enters.
class Shredder : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override { DestroyImmediate(other->GetGameObject()); }
};
}  // namespace

TEST_F(PhysicsTest, CallbacksThatDestroyDoNotLeaveCountsStale)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, 0.0f, true);
    zone->AddComponent<Shredder>();
    auto* probe = zone->AddComponent<ContactProbe>();
    for (int i = 0; i < 3; ++i) Ball("Ball", {float(i) - 1.0f, 0, 0}, 0.3f, 1.0f);
    StepSeconds(0.2);
    // Each ball is shredded inside its own enter: the probe hears each enter balanced by an exit.
    EXPECT_EQ(probe->Inside(), 0);
    EXPECT_EQ(probe->triggerExit, probe->triggerEnter);
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
}

namespace {
// Destroys the other side as soon as it leaves.
class ExitShredder : public Behaviour {
public:
    void OnTriggerExit(Collider* other) override { DestroyImmediate(other->GetGameObject()); }
};
}  // namespace

// The exit delivered while a collider is taken out may free that very collider; its removal then
// finishes without touching it, and the trigger goes on working.
TEST_F(PhysicsTest, ColliderFreedByAnExitOfItsOwnRemoval)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, 0.0f, true);
    zone->AddComponent<ExitShredder>();
    auto* probe = zone->AddComponent<ContactProbe>();
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, 1.0f);
    Step(2, kStep);
    ASSERT_EQ(probe->Inside(), 1);
    ball->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
    Step(2, kStep);
    Ball("Next", {0, 0, 0}, 0.5f, 1.0f);
    Step(2, kStep);
    EXPECT_EQ(probe->triggerEnter, 2);
    EXPECT_EQ(probe->events.back(), "trigger-enter:Next");
}

// Scenery that sat still long enough to be left alone by the step must still be met where the game
// last put it, by solid bodies and by triggers alike.
TEST_F(PhysicsTest, SceneryMovedAfterSittingStillIsMetWhereItNowIs)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject* wall = Box("Wall", {0, 0, 20}, {1, 4, 4});
    GameObject* zone = Box("Zone", {0, 0, -20}, {1, 4, 4}, 0.0f, true);
    auto* zoneProbe = zone->AddComponent<ContactProbe>();
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, 1.0f);
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    StepSeconds(1.0);
    wall->GetTransform()->SetPosition({5, 0, 0});
    zone->GetTransform()->SetPosition({1.5f, 0, 0});
    ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    StepSeconds(1.5);
    EXPECT_EQ(zoneProbe->events, (std::vector<std::string>{"trigger-enter:Ball", "trigger-exit:Ball"}));
    ASSERT_EQ(ballProbe->collisionEnter, 1);
    EXPECT_EQ(ballProbe->firstEnter.gameObject, wall);
    EXPECT_LT(ball->GetTransform()->GetPosition().x, 4.1f);  // stopped by the wall, not through it
}

namespace {

/// Hears enters and exits only: the stays it would be given call nothing.
class EnterExitOnly : public Behaviour {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
    void OnTriggerExit(Collider*) override { ++exits; }
    void OnCollisionEnter(const Collision&) override { ++enters; }
    void OnCollisionExit(const Collision&) override { ++exits; }
};

}  // namespace

// Stays go only to sides where something has a stay callback of its own. One added to an object that
// had none hears the next step's stay; once it goes, the others still hear the exit.
TEST_F(PhysicsTest, StayCallbacksAddedToAQuietSideAreHeard)
{
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "collision");
        // A zone around a ball at rest, or a floor under a box resting on it.
        if (!trigger) Physics::SetGravity({0, -9.81f, 0});
        if (trigger) Physics::SetGravity(Vector3::Zero());
        GameObject* fixed = trigger ? Box("Zone", {0, 0, 0}, {4, 4, 4}, 0.0f, true) : Floor();
        GameObject* mover =
            trigger ? Ball("Mover", {0, 0, 0}, 0.5f, 1.0f) : Box("Mover", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
        auto* quiet = fixed->AddComponent<EnterExitOnly>();
        StepSeconds(0.2);
        ASSERT_EQ(quiet->enters, 1);
        auto* probe = fixed->AddComponent<ContactProbe>();
        Step(3, kStep);
        EXPECT_EQ(trigger ? probe->triggerStay : probe->collisionStay, 3);
        DestroyImmediate(probe);
        Step(2, kStep);
        DestroyImmediate(mover);
        Step(1, kStep);
        EXPECT_EQ(quiet->exits, 1);
        DestroyImmediate(fixed);
        Step(1, kStep);
    }
}

// The step renews the boxes of the bodies it moves only; a body that starts moving later (woken from
// sleep, turned from kinematic to dynamic, added after the world settled) must still meet a trigger.
TEST_F(PhysicsTest, BodiesThatStartMovingLaterMeetTriggers)
{
    struct Case {
        const char* name;
        void (*before)(Rigidbody* rb);  // when the ball is made
        void (*after)(Rigidbody* rb);   // a second later
    } cases[] = {
        {"slept, then woken", [](Rigidbody* rb) { rb->Sleep(); }, [](Rigidbody* rb) { rb->WakeUp(); }},
        {"kinematic, then dynamic", [](Rigidbody* rb) { rb->SetIsKinematic(true); },
         [](Rigidbody* rb) { rb->SetIsKinematic(false); }},
        {"added late", [](Rigidbody*) {}, [](Rigidbody*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* zone = Box("Zone", {0, -3, 0}, {4, 1, 4}, 0.0f, true);
        auto* probe = zone->AddComponent<ContactProbe>();
        GameObject* ball = nullptr;
        bool late = std::string(c.name) == "added late";
        if (!late) {
            ball = Ball("Ball", {0, 0, 0}, 0.5f, 1.0f);
            c.before(ball->GetComponent<Rigidbody>());
        }
        StepSeconds(1.0);
        EXPECT_EQ(probe->triggerEnter, 0);
        if (late) ball = Ball("Ball", {0, 0, 0}, 0.5f, 1.0f);
        c.after(ball->GetComponent<Rigidbody>());
        StepSeconds(1.0);
        EXPECT_EQ(probe->events, (std::vector<std::string>{"trigger-enter:Ball", "trigger-exit:Ball"}));
        DestroyImmediate(zone);
        DestroyImmediate(ball);
        StepSeconds(0.02);
    }
}

// The step syncs only what may have moved since its last look. A kinematic body turned dynamic with
// its move (MovePosition) pending is moved during that sync, after the look: a trigger riding on it,
// quiet until then, is still met where the move puts it in the same step. A dynamic body's move is
// placed at once; a kinematic body's transform follows its move after the step, and so does the
// trigger's meeting.
TEST_F(PhysicsTest, ATriggerCarriedByABodysMoveIsMetAsTheMoveLands)
{
    Physics::SetGravity(Vector3::Zero());
    struct Case {
        const char* name;
        bool kinematic;      // when the move is asked for
        bool turnedDynamic;  // before the step
        int enterStep;
    } cases[] = {
        {"dynamic", false, false, 1},
        {"kinematic", true, false, 2},
        {"kinematic, turned dynamic", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* carrier = GameObject::Create("Carrier");
        auto* rb = carrier->AddComponent<Rigidbody>();
        rb->SetIsKinematic(c.kinematic);
        // Made after the body, so the trigger's record comes after the body's in the world.
        GameObject* rider = Box("Rider", {0, 0, 0}, {1, 1, 1}, 0.0f, true);
        rider->GetTransform()->SetParent(carrier->GetTransform());
        GameObject* still = Box("Still", {10, 0, 0}, {1, 1, 1});
        auto* probe = still->AddComponent<ContactProbe>();
        StepSeconds(0.5);
        ASSERT_EQ(probe->triggerEnter, 0);
        rb->MovePosition({10, 0, 0});
        if (c.turnedDynamic) rb->SetIsKinematic(false);
        Step(1, kStep);
        EXPECT_EQ(probe->triggerEnter, c.enterStep == 1 ? 1 : 0);
        Step(1, kStep);
        EXPECT_EQ(probe->events, (std::vector<std::string>{"trigger-enter:Rider"}));
        DestroyImmediate(carrier);
        DestroyImmediate(still);
        Step(1, kStep);
    }
}

// A box trigger tells overlap from the boxes as they stand: the step of entering and of leaving
// follows from the geometry, for kinematic and dynamic bodies, square and turned.
TEST_F(PhysicsTest, BoxTriggerSeesBodiesEnterAndLeaveWhereTheyOverlap)
{
    struct Case {
        const char* name;
        bool kinematic;
        float zoneYaw;     // degrees about y
        float moverPitch;  // degrees about x
        bool acrossEdges;  // moved along the zone's x edge crossed with the mover's y edge, not along x
        int enterStep;     // first step at which the boxes overlap
        int exitStep;      // first step at which they are apart again
    } cases[] = {
        // Zone x in [-1, 1]; the mover (1 x 1 x 1) moves 0.1 per step from -4.05.
        {"kinematic, square", true, 0, 0, false, 26, 56},
        // A dynamic body is tested where the step starts, before it moves: one step later.
        {"dynamic, square", false, 0, 0, false, 27, 57},
        // Turned 45 degrees the zone reaches sqrt(2) along x.
        {"kinematic, zone turned", true, 45, 0, false, 22, 60},
        // Both turned, meeting edge to edge: they touch at 2.09 between centres, while no face of
        // either box parts them nearer than 2.3 and their bounding boxes meet at 3.0.
        {"kinematic, edge to edge", true, 45, 45, true, 20, 62},
    };
    Physics::SetGravity(Vector3::Zero());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0.0f, true);
        zone->GetTransform()->SetRotation(Quaternion::Euler(0, c.zoneYaw, 0));
        auto* probe = zone->AddComponent<ContactProbe>();
        GameObject* mover = Box("Mover", {0, 0, 0}, {1, 1, 1}, 1.0f);
        mover->GetTransform()->SetRotation(Quaternion::Euler(c.moverPitch, 0, 0));
        Vector3 dir = c.acrossEdges
                          ? Vector3::Cross(zone->GetTransform()->Right(), mover->GetTransform()->Up()).Normalized()
                          : Vector3(1, 0, 0);
        mover->GetTransform()->SetPosition(dir * -4.05f);
        auto* rb = mover->GetComponent<Rigidbody>();
        rb->SetIsKinematic(c.kinematic);
        rb->SetAngularDrag(0.0f);
        rb->SetSleepThreshold(0.0f);
        int entered = -1, left = -1;
        for (int i = 1; i <= 90 && left < 0; ++i) {
            if (c.kinematic)
                rb->MovePosition(dir * (-4.05f + 0.1f * float(i)));
            else if (i == 1)
                rb->SetVelocity(dir * 5.0f);
            Step(1, kStep);
            if (entered < 0 && probe->triggerEnter == 1) entered = i;
            if (left < 0 && probe->triggerExit == 1) left = i;
        }
        EXPECT_EQ(entered, c.enterStep);
        EXPECT_EQ(left, c.exitStep);
        EXPECT_EQ(probe->events, (std::vector<std::string>{"trigger-enter:Mover", "trigger-exit:Mover"}));
        DestroyImmediate(zone);
        DestroyImmediate(mover);
        Step(1, kStep);
    }
}

// A body whose box is renewed each step finds its new pairs in both broadphase sets: zones that sat
// still (resting) and zones nudged every step (moving), at speeds that stay within a box's slack,
// leave it every step, and jump clean past a zone.
TEST_F(PhysicsTest, AMovingBodyMeetsEveryZoneAlongItsWay)
{
    struct Case {
        const char* name;
        float travel;  // per step, along x
    } cases[] = {
        {"creeping", 0.013f},
        {"driving", 0.31f},
        {"jumping", 1.73f},
    };
    Physics::SetGravity(Vector3::Zero());
    // Zones 1 x 1 x 1 every 2 along x; the mover is 0.5 wide, so it overlaps a zone within 0.75 of it.
    std::vector<GameObject*> zones;
    for (int i = 0; i < 24; ++i)
        zones.push_back(Box("Zone" + std::to_string(i), {2.0f * float(i), 0, 0}, {1, 1, 1}, 0.0f, true));
    GameObject* mover = Box("Mover", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    mover->GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto* probe = mover->AddComponent<ContactProbe>();
    StepSeconds(0.2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int checked = 0, enters = probe->triggerEnter;
        float x = -3.0f;
        for (int step = 0; x < 48.0f; ++step) {
            x += c.travel;
            mover->GetTransform()->SetPosition({x, 0, 0});
            for (size_t i = 1; i < zones.size(); i += 2)
                zones[i]->GetTransform()->SetPosition({2.0f * float(i), step % 2 ? 0.002f : 0.0f, 0});
            Step(1, kStep);
            int inside = 0;
            float edge = 1e9f;
            for (size_t i = 0; i < zones.size(); ++i) {
                float gap = std::fabs(x - 2.0f * float(i)) - 0.75f;
                inside += gap < 0.0f;
                edge = std::min(edge, std::fabs(gap));
            }
            if (edge < 0.01f) continue;  // touching: either way
            EXPECT_EQ(probe->Inside(), inside) << "at x " << x;
            ++checked;
        }
        EXPECT_GT(checked, 20);
        // Every zone is entered once, but those a jump clears without stopping inside.
        int crossed = c.travel < 1.5f ? int(zones.size()) : 0;
        if (c.travel >= 1.5f)
            for (size_t i = 0; i < zones.size(); ++i)
                for (float at = -3.0f + c.travel; at < 48.0f; at += c.travel)
                    if (std::fabs(at - 2.0f * float(i)) < 0.75f) {
                        ++crossed;
                        break;
                    }
        EXPECT_EQ(probe->triggerEnter - enters, crossed);
        mover->GetTransform()->SetPosition({-3, 0, 0});
        Step(1, kStep);
    }
}
