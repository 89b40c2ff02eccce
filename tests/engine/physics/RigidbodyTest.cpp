#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/PhysicsSettingsFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_F(PhysicsTest, BodyFallsAndComesToRestOnTheFloor)
{
    Floor();
    GameObject* box = Box("Crate", {0, 5, 0}, {1, 1, 1}, 2.0f);
    auto* rb = box->GetComponent<Rigidbody>();

    StepSeconds(0.5);
    // Free fall under gravity (semi-implicit steps land a little below the exact 3.77).
    EXPECT_NEAR(box->GetTransform()->GetPosition().y, 3.73f, 0.05f);
    EXPECT_LT(rb->GetVelocity().y, -4.5f);

    StepSeconds(3.0);
    ExpectNear(box->GetTransform()->GetPosition(), {0, 0.5f, 0}, 0.02f);
    EXPECT_LT(rb->GetVelocity().Magnitude(), 0.05f);
    EXPECT_LT(Quaternion::Angle(box->GetTransform()->GetRotation(), Quaternion::Identity()), 1.0f);

    StepSeconds(3.0);
    EXPECT_TRUE(rb->IsSleeping());
    ExpectNear(box->GetTransform()->GetPosition(), {0, 0.5f, 0}, 0.02f);
}

TEST_F(PhysicsTest, ConvexMeshAndSphereRestAtTheirOwnHeight)
{
    Floor();
    GameObject* cyl = GameObject::Create("Cylinder");
    cyl->GetTransform()->SetPosition({-3, 3, 0});
    cyl->AddComponent<MeshCollider>()->SetMesh("Cylinder");
    cyl->AddComponent<Rigidbody>();
    GameObject* ball = Ball("Ball", {3, 3, 0}, 0.25f, 1.0f);

    StepSeconds(4.0);
    // The primitive cylinder is 2 tall; the hull keeps a thin margin around it.
    EXPECT_NEAR(cyl->GetTransform()->GetPosition().y, 1.0f, 0.03f);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.25f, 0.01f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented)
{
    Physics::SetGravity(Vector3::Zero());
    struct Case {
        ForceMode mode;
        float expectedX;  // after one 0.02 s step with force 10 on mass 2
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        GameObject* go = Box("Body", {0, 0, 0}, {1, 1, 1}, 2.0f);
        auto* rb = go->GetComponent<Rigidbody>();
        rb->SetAngularDrag(0.0f);
        rb->AddForce({10, 0, 0}, c.mode);
        Step(1, kStep);
        EXPECT_NEAR(rb->GetVelocity().x, c.expectedX, 1e-4f) << int(c.mode);
        DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, DragConstraintsAndPointVelocity)
{
    Physics::SetGravity({0, -9.81f, 0});
    GameObject* go = Box("Body", {0, 10, 0}, {1, 1, 1}, 1.0f);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetDrag(1.0f);
    rb->SetVelocity({10, 0, 0});
    Step(1, kStep);
    EXPECT_NEAR(rb->GetVelocity().x, 10.0f / 1.02f, 1e-3f);

    // A body spinning about y: the point one unit to its right moves towards -z.
    rb->SetDrag(0.0f);
    rb->SetVelocity(Vector3::Zero());
    rb->SetAngularVelocity({0, 1, 0});
    ExpectNear(rb->GetPointVelocity(rb->GetWorldCenterOfMass() + Vector3(1, 0, 0)), {0, 0, -1}, 1e-4f);

    rb->SetUseGravity(true);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    float y = go->GetTransform()->GetPosition().y;
    rb->AddTorque({0, 50, 0}, ForceMode::Impulse);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().y, y);
    EXPECT_NEAR(rb->GetAngularVelocity().Magnitude(), 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, TransformAndBodyStayInSyncBothWays)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject* go = Box("Body", {0, 0, 0}, {1, 1, 1}, 1.0f);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    StepSeconds(1.0);
    EXPECT_NEAR(go->GetTransform()->GetPosition().x, 1.0f, 1e-3f);

    // Moving the transform teleports the body, which keeps its velocity.
    go->GetTransform()->SetPosition({10, 0, 0});
    StepSeconds(1.0);
    EXPECT_NEAR(go->GetTransform()->GetPosition().x, 11.0f, 1e-3f);
    EXPECT_NEAR(rb->GetVelocity().x, 1.0f, 1e-4f);

    // A kinematic body goes exactly where it is moved and ignores gravity.
    Physics::SetGravity({0, -9.81f, 0});
    GameObject* k = Box("Mover", {0, 5, 0}, {1, 1, 1}, 1.0f);
    auto* krb = k->GetComponent<Rigidbody>();
    krb->SetIsKinematic(true);
    krb->MovePosition({2, 5, 0});
    krb->MoveRotation(Quaternion::Euler(0, 90, 0));
    Step(1, kStep);
    ExpectNear(k->GetTransform()->GetPosition(), {2, 5, 0}, 1e-5f);
    EXPECT_LT(Quaternion::Angle(k->GetTransform()->GetRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
    StepSeconds(1.0);
    ExpectNear(k->GetTransform()->GetPosition(), {2, 5, 0}, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOnes)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject* pusher = Box("Pusher", {0, 0, 0}, {1, 1, 1}, 1.0f);
    auto* prb = pusher->GetComponent<Rigidbody>();
    prb->SetIsKinematic(true);
    GameObject* ball = Ball("Ball", {1.5f, 0, 0}, 0.5f, 1.0f);
    for (int i = 1; i <= 50; ++i) {
        prb->MovePosition({0.04f * float(i), 0, 0});
        Step(1, kStep);
    }
    EXPECT_GT(ball->GetTransform()->GetPosition().x, 2.5f);
    EXPECT_GT(ball->GetComponent<Rigidbody>()->GetVelocity().x, 1.0f);
}

TEST_F(PhysicsTest, KinematicVelocityRunsFromWhereTheTransformPutTheBody)
{
    // The body's centre of mass is off its origin, so its frame depends on the rotation too.
    const Vector3 start{1, 2, 3};
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    struct Case {
        const char* name;
        bool place;           // the transform is set before the step
        Vector3 placeAt;      // offset from start
        Quaternion placeRot;  // rotation set with it
        bool move;            // a move target is given
        Vector3 moveTo;       // offset from start
        Vector3 velocity;     // of the centre of mass over the step
        Vector3 endsAt;       // offset from start
    };
    const Quaternion back = Quaternion::Euler(0, 180, 0);
    const Case cases[] = {
        {"moved from where it stands", false, {}, turned, true, {0.2f, 0, 0}, {10, 0, 0}, {0.2f, 0, 0}},
        {"placed, then moved", true, {1, 0, 0}, turned, true, {1.2f, 0, 0}, {10, 0, 0}, {1.2f, 0, 0}},
        {"turned, then moved", true, {0, 0, 0}, back, true, {0.2f, 0, 0}, {10, 0, 0}, {0.2f, 0, 0}},
        {"placed only", true, {1, 0, 0}, turned, false, {}, {0, 0, 0}, {1, 0, 0}},
        {"left alone", false, {}, turned, false, {}, {0, 0, 0}, {0, 0, 0}},
    };
    Physics::SetGravity(Vector3::Zero());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* k = Box("Mover", start, {1, 1, 1}, 1.0f);
        k->GetTransform()->SetRotation(turned);
        auto* rb = k->GetComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetCenterOfMass({0.5f, 0, 0});
        Step(2, kStep);
        if (c.place) {
            k->GetTransform()->SetPosition(start + c.placeAt);
            k->GetTransform()->SetRotation(c.placeRot);
        }
        if (c.move) rb->MovePosition(start + c.moveTo);
        Step(1, kStep);
        ExpectNear(rb->GetVelocity(), c.velocity, 1e-2f);
        ExpectNear(k->GetTransform()->GetPosition(), start + c.endsAt, 1e-5f);
        Destroy(k);
        Step(1, kStep);
    }
}

TEST_F(PhysicsTest, SleepAndWake)
{
    Floor();
    GameObject* go = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    auto* rb = go->GetComponent<Rigidbody>();
    EXPECT_FALSE(rb->IsSleeping());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    // A body that is put to sleep in the air stays there until woken.
    go->GetTransform()->SetPosition({0, 3, 0});
    Step(1, kStep);
    rb->Sleep();
    StepSeconds(0.5);
    EXPECT_NEAR(go->GetTransform()->GetPosition().y, 3.0f, 0.01f);
    rb->AddForce({0, 1, 0});
    StepSeconds(2.0);
    EXPECT_NEAR(go->GetTransform()->GetPosition().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, CompoundBodyTakesColliders)
{
    Floor();
    GameObject* root = GameObject::Create("Dumbbell");
    root->GetTransform()->SetPosition({0, 3, 0});
    for (float x : {0.0f, 2.0f}) {
        GameObject* part = GameObject::Create("Part");
        part->GetTransform()->SetParent(root->GetTransform(), false);
        part->GetTransform()->SetLocalPosition({x, 0, 0});
        part->AddComponent<BoxCollider>();
    }
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(4.0f);
    // Two equal boxes: the centre of mass lies between them.
    ExpectNear(rb->GetCenterOfMass(), {1, 0, 0}, 1e-5f);
    ExpectNear(rb->GetWorldCenterOfMass(), {1, 3, 0}, 1e-5f);
    for (Collider* c : root->GetComponentsInChildren<Collider>()) EXPECT_EQ(c->GetAttachedRigidbody(), rb);

    StepSeconds(3.0);
    EXPECT_NEAR(root->GetTransform()->GetPosition().y, 0.5f, 0.02f);
    EXPECT_LT(Quaternion::Angle(root->GetTransform()->GetRotation(), Quaternion::Identity()), 1.0f);

    // Bounds follow the child's placement.
    Collider* right = root->GetTransform()->GetChild(1)->GetGameObject()->GetComponent<Collider>();
    Bounds b = right->GetBounds();
    ExpectNear(b.center, right->GetTransform()->GetPosition(), 0.01f);
    ExpectNear(b.Size(), {1, 1, 1}, 0.01f);

    // Taking the body away leaves the colliders static where they are.
    DestroyImmediate(rb);
    for (Collider* c : root->GetComponentsInChildren<Collider>()) EXPECT_EQ(c->GetAttachedRigidbody(), nullptr);
    Vector3 before = root->GetTransform()->GetPosition();
    StepSeconds(0.5);
    ExpectNear(root->GetTransform()->GetPosition(), before, 1e-6f);

    // A collider added below finds the body that is there now: one added again, then none once it is off.
    auto* again = root->AddComponent<Rigidbody>();
    auto addBelow = [&] {
        GameObject* late = GameObject::Create("Late");
        late->GetTransform()->SetParent(root->GetTransform()->GetChild(0), false);
        return late->AddComponent<SphereCollider>();
    };
    EXPECT_EQ(addBelow()->GetAttachedRigidbody(), again);
    again->SetEnabled(false);
    EXPECT_EQ(addBelow()->GetAttachedRigidbody(), nullptr);
    again->SetEnabled(true);
    EXPECT_EQ(addBelow()->GetAttachedRigidbody(), again);
}

TEST_F(PhysicsTest, LayerMatrixFromCodeAndSettings)
{
    Floor();
    GameObject* ghost = Box("Ghost", {0, 2, 0}, {1, 1, 1}, 1.0f);
    ghost->SetLayer(8);
    Physics::IgnoreLayerCollision(8, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
    StepSeconds(1.0);
    EXPECT_LT(ghost->GetTransform()->GetPosition().y, -1.0f);

    testing_support::TempDir dir;
    std::string path = dir.Path() + "/physics.json";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(R"({"layers": ["Default", "", "Ignore Raycast", "", "", "", "", "", "NpcCar", "Player"],
                      "ignore": [["NpcCar", "NpcCar"], ["Player", 0]], "gravity": [0, -5, 0]})",
                   f);
        std::fclose(f);
    }
    ASSERT_TRUE(LoadPhysicsSettings(path).ok());
    EXPECT_EQ(LayerMask::NameToLayer("NpcCar"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Player");
    EXPECT_EQ(LayerMask::GetMask({"NpcCar", "Player"}), (1 << 8) | (1 << 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 0));  // the settings replace the matrix
    EXPECT_FLOAT_EQ(Physics::GetGravity().y, -5.0f);

    // A damaged document is reported and changes nothing.
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("{\"layers\": [", f);
        std::fclose(f);
    }
    EXPECT_FALSE(LoadPhysicsSettings(path).ok());
    EXPECT_TRUE(log.Contains("Physics settings", LogLevel::Error));
    EXPECT_EQ(LayerMask::NameToLayer("NpcCar"), 8);
}

// Layers are looked at again only when one changed somewhere: a change after many quiet steps, of a
// body or of the scenery, still reaches the world at the next step.
TEST_F(PhysicsTest, LayerChangedAfterQuietStepsTakesEffect)
{
    Physics::IgnoreLayerCollision(8, 0);
    for (bool moveFloor : {false, true}) {
        GameObject* floor = Floor();
        GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
        StepSeconds(1.0);
        EXPECT_NEAR(box->GetTransform()->GetPosition().y, 0.5f, 0.02f) << moveFloor;
        (moveFloor ? floor : box)->SetLayer(8);
        StepSeconds(1.0);
        EXPECT_LT(box->GetTransform()->GetPosition().y, -1.0f) << moveFloor;
        DestroyImmediate(box);
        DestroyImmediate(floor);
    }
}

TEST_F(PhysicsTest, ComponentsAreConfiguredByName)
{
    GameObject* go = GameObject::Create("Configured");
    Component* rb = go->AddComponent("Rigidbody");
    Component* box = go->AddComponent("BoxCollider");
    ASSERT_TRUE(rb && box);
    EXPECT_EQ(TypeRegistry::SetField(rb, "mass", Value(3.5)), CallStatus::Called);
    EXPECT_EQ(TypeRegistry::SetField(rb, "constraints", Value("FreezeRotation")), CallStatus::Called);
    EXPECT_EQ(TypeRegistry::SetField(box, "size", Value(Vector3(2, 1, 4))), CallStatus::Called);
    EXPECT_EQ(TypeRegistry::SetField(box, "isTrigger", Value(true)), CallStatus::Called);
    auto* body = static_cast<Rigidbody*>(rb);
    EXPECT_FLOAT_EQ(body->GetMass(), 3.5f);
    EXPECT_TRUE(body->GetFreezeRotation());
    EXPECT_TRUE(static_cast<BoxCollider*>(box)->IsTrigger());
    EXPECT_EQ(TypeRegistry::GetField(box, "size").ToText(), Value(Vector3(2, 1, 4)).ToText());
    for (const char* type :
         {"SphereCollider", "CapsuleCollider", "MeshCollider", "WheelCollider", "CharacterController", "CarController"})
        EXPECT_NE(go->AddComponent(type), nullptr) << type;
    EXPECT_EQ(TypeRegistry::SetField(go->GetComponent("WheelCollider"), "suspensionSpring",
                                     Value(ValueMap{{"spring", Value(20000.0)}, {"damper", Value(2000.0)}})),
              CallStatus::Called);
}

// Colliders that sat still are looked at again only after a placement: a new parent is one, so a box
// put under a body after many still steps becomes part of it; a wheel added or taken away later is
// simulated, or no longer, from the next step.
// The step reads a body's settings from its own record: each change made while the body is in the
// world must reach it by the next step.
TEST_F(PhysicsTest, SettingsChangedInTheWorldReachTheNextStep)
{
    Physics::SetGravity(Vector3::Zero());
    struct Case {
        const char* name;
        std::function<void(Rigidbody*)> change;
        std::function<void(Rigidbody*, GameObject*)> check;
    } cases[] = {
        {"drag", [](Rigidbody* rb) { rb->SetDrag(1.0f); },
         [](Rigidbody* rb, GameObject*) { EXPECT_NEAR(rb->GetVelocity().x, 10.0f / 1.02f, 1e-3f); }},
        {"angular drag", [](Rigidbody* rb) { rb->SetAngularDrag(1.0f); },
         [](Rigidbody* rb, GameObject*) { EXPECT_NEAR(rb->GetAngularVelocity().y, 1.0f / 1.02f, 1e-3f); }},
        {"max angular velocity", [](Rigidbody* rb) { rb->SetMaxAngularVelocity(0.5f); },
         [](Rigidbody* rb, GameObject*) { EXPECT_NEAR(rb->GetAngularVelocity().Magnitude(), 0.5f, 1e-4f); }},
        {"kinematic", [](Rigidbody* rb) { rb->SetIsKinematic(true); },
         [](Rigidbody*, GameObject* go) {
             ExpectNear(go->GetTransform()->GetPosition(), {0, 0, 0}, 1e-6f);
         }},
    };
    for (const Case& c : cases) {
        GameObject* go = Box("Body", {0, 0, 0}, {1, 1, 1}, 1.0f);
        auto* rb = go->GetComponent<Rigidbody>();
        rb->SetAngularDrag(0.0f);
        Step(1, kStep);
        rb->SetVelocity({10, 0, 0});
        rb->SetAngularVelocity({0, 1, 0});
        c.change(rb);
        Step(1, kStep);
        SCOPED_TRACE(c.name);
        c.check(rb, go);
        DestroyImmediate(go);
    }
}

// A body whose one collider sits on a child object: moving the child within the body moves the shape.
TEST_F(PhysicsTest, SoleColliderOnAChildFollowsItsMoves)
{
    Physics::SetGravity(Vector3::Zero());
    GameObject* root = GameObject::Create("Body");
    GameObject* part = GameObject::Create("Part");
    part->GetTransform()->SetParent(root->GetTransform(), false);
    part->GetTransform()->SetLocalPosition({1, 0, 0});
    auto* box = part->AddComponent<BoxCollider>();
    root->AddComponent<Rigidbody>();
    Step(1, kStep);
    ExpectNear(box->GetBounds().center, {1, 0, 0}, 0.01f);
    part->GetTransform()->SetLocalPosition({3, 0, 0});
    Step(1, kStep);
    ExpectNear(box->GetBounds().center, {3, 0, 0}, 0.01f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider, box);
}

TEST_F(PhysicsTest, LateChangesReachCollidersThatSatStill)
{
    Floor();
    GameObject* cart = Box("Cart", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
    GameObject* lid = Box("Lid", {5, 0.5f, 0}, {1, 1, 1});
    StepSeconds(1.0);
    EXPECT_EQ(lid->GetComponent<Collider>()->GetAttachedRigidbody(), nullptr);
    lid->GetTransform()->SetParent(cart->GetTransform(), true);
    Step(1, kStep);
    EXPECT_EQ(lid->GetComponent<Collider>()->GetAttachedRigidbody(), cart->GetComponent<Rigidbody>());

    GameObject* hub = GameObject::Create("Hub");
    hub->GetTransform()->SetParent(cart->GetTransform(), false);
    hub->GetTransform()->SetLocalPosition({0, 0, 2});
    auto* wheel = hub->AddComponent<WheelCollider>();
    wheel->SetRadius(0.5f);
    wheel->SetSuspensionDistance(0.2f);
    Step(1, kStep);
    EXPECT_TRUE(wheel->IsGrounded());
    // A wheel gone is not simulated: a stale list would read its freed record here.
    DestroyImmediate(hub);
    Step(2, kStep);
}

namespace {

// A collider of the game's own kind, and a behaviour that is neither collider nor body.
class PlankCollider : public BoxCollider {};
class Bystander : public Behaviour {};

}  // namespace

// The room tells colliders and bodies from the rest of the freed components by their type, worked out
// at the first of each: the second of a type is told apart the same way.
TEST_F(PhysicsTest, FreedCollidersAndBodiesLeaveTheWorldWhateverWasFreedBefore)
{
    PhysicsSystem* physics = PhysicsSystem::Current();
    std::vector<Collider*> colliders;
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create("Crate");
        go->GetTransform()->SetPosition({float(i) * 3.0f, 5, 0});
        colliders.push_back(go->AddComponent<PlankCollider>());
        go->AddComponent<Rigidbody>();
        go->AddComponent<Bystander>();
    }
    Step(1, kStep);
    const int before = physics->SimulatedObjectCount();
    for (Collider* c : colliders) {
        DestroyImmediate(c->GetGameObject()->GetComponent<Bystander>());
        EXPECT_EQ(physics->SimulatedObjectCount(), before);
        DestroyImmediate(c->GetGameObject()->GetComponent<Rigidbody>());
        Step(1, kStep);
        // The collider stays, as scenery now.
        EXPECT_EQ(c->GetAttachedRigidbody(), nullptr);
        EXPECT_EQ(physics->SimulatedObjectCount(), before);
    }
    DestroyImmediate(colliders[0]);
    EXPECT_EQ(physics->SimulatedObjectCount(), before - 1);
    DestroyImmediate(colliders[1]);
    EXPECT_EQ(physics->SimulatedObjectCount(), before - 2);
}

// Islands are worked out over the bodies the simulation moves, with their places in the world's list of
// objects. After objects came or went (each case, then the crate dropped), a sleeping crate hit by a
// new one still wakes, and the new one comes to rest on it.
TEST_F(PhysicsTest, ACrateDroppedOnASleepingOneWakesItWhateverCameOrWentBefore)
{
    struct Case {
        const char* name;
        std::function<void(GameObject* scenery, GameObject* other)> change;
    } cases[] = {
        {"nothing", [](GameObject*, GameObject*) {}},
        {"scenery added",
         [this](GameObject*, GameObject*) {
             Box("Post", {-8, 1, 0}, {1, 2, 1});
         }},
        {"scenery made before the crate removed", [](GameObject* scenery, GameObject*) { DestroyImmediate(scenery); }},
        {"the other crate removed", [](GameObject*, GameObject* other) { DestroyImmediate(other); }},
        {"the other crate turned kinematic",
         [](GameObject*, GameObject* other) { other->GetComponent<Rigidbody>()->SetIsKinematic(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* floor = Floor();
        GameObject* scenery = Box("Wall", {8, 1, 0}, {1, 2, 4});
        GameObject* other = Box("Other", {0, 0.5f, 6}, {1, 1, 1}, 1.0f);
        // Made last, so that taking out an object made before it moves it in the world's list.
        GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
        auto* rb = crate->GetComponent<Rigidbody>();
        // By handle: a case may free some.
        std::vector<Ref<GameObject>> made = {floor, scenery, other, crate};
        StepSeconds(4.0);
        ASSERT_TRUE(rb->IsSleeping());

        c.change(scenery, other);
        GameObject* dropped = Box("Dropped", {0, 2.5f, 0}, {1, 1, 1}, 1.0f);
        made.emplace_back(dropped);
        bool woke = false;
        for (int i = 0; i < 50; ++i) {
            Step(1, kStep);
            woke = woke || !rb->IsSleeping();
        }
        EXPECT_TRUE(woke);
        StepSeconds(2.0);
        ExpectNear(crate->GetTransform()->GetPosition(), {0, 0.5f, 0}, 0.02f);
        ExpectNear(dropped->GetTransform()->GetPosition(), {0, 1.5f, 0}, 0.03f);

        for (const Ref<GameObject>& go : made)
            if (GameObject* live = go.Get()) DestroyImmediate(live);
        Step(1, kStep);
    }
}
