/*
 * Moves a character controller among boxes and checks where it stops, which flags Move returns and
 * which callbacks fire. The fixture gives each test a floor and a walker carrying the controller
 * and a hit recorder; expected positions follow from the box faces and the capsule's size.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class HitProbe : public Behaviour {
public:
    // Gets one entry per callback, so names can repeat; the test searches it instead of comparing
    // the whole list.
    std::vector<std::string> hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit.gameObject->Name()); }
};

class ControllerTest : public PhysicsTest {
protected:
    GameObject* walker_ = nullptr;
    CharacterController* cc_ = nullptr;
    HitProbe* probe_ = nullptr;

    void SetUp() override
    {
        PhysicsTest::SetUp();
        Floor();
        walker_ = GameObject::Create("Walker");
        walker_->GetTransform()->SetPosition({0, 1.0f, 0});
        cc_ = walker_->AddComponent<CharacterController>();
        probe_ = walker_->AddComponent<HitProbe>();
    }
    Vector3 Pos() const { return walker_->GetTransform()->GetPosition(); }
};

}  // namespace

TEST_F(ControllerTest, SlidesAlongAWall)
{
    Box("Wall", {2, 1, 0}, {1, 2, 20});  // its face is at x = 1.5
    Step(1, kStep);
    CollisionFlags flags = CollisionFlags::None;
    // Each call overwrites flags, so the checks below see only the twentieth move. The downward
    // part keeps the walker pressed to the floor.
    for (int i = 0; i < 20; ++i) flags = cc_->Move({0.1f, -0.05f, 0.1f});
    // Stopped by the wall one radius (plus the contact gap) from its face, and slid along it.
    EXPECT_NEAR(Pos().x, 0.99f, 0.02f);
    EXPECT_NEAR(Pos().z, 2.0f, 0.05f);
    EXPECT_NEAR(Pos().y, 1.0f, 0.03f);
    EXPECT_TRUE(HasAny(flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasAny(flags, CollisionFlags::Below));
    EXPECT_TRUE(cc_->IsGrounded());
    EXPECT_NE(std::find(probe_->hits.begin(), probe_->hits.end(), "Wall"), probe_->hits.end());
    EXPECT_NE(std::find(probe_->hits.begin(), probe_->hits.end(), "Floor"), probe_->hits.end());

    // Moving away from the wall is free.
    flags = cc_->Move({-0.5f, 0, 0});
    EXPECT_FALSE(HasAny(flags, CollisionFlags::Sides));
    EXPECT_NEAR(Pos().x, 0.49f, 0.02f);
}

TEST_F(ControllerTest, ClimbsStepsButNotWalls)
{
    Box("Step", {0, 0.1f, 3}, {4, 0.2f, 2});    // 0.2 high, under the step offset
    Box("Ledge", {0, 0.3f, -3}, {4, 0.6f, 2});  // 0.6 high, above it
    Step(1, kStep);
    for (int i = 0; i < 30; ++i) cc_->Move({0, -0.05f, 0.1f});
    EXPECT_NEAR(Pos().y, 1.2f, 0.03f);
    EXPECT_GT(Pos().z, 2.5f);

    walker_->GetTransform()->SetPosition({0, 1.0f, 0});
    for (int i = 0; i < 30; ++i) cc_->Move({0, -0.05f, -0.1f});
    EXPECT_NEAR(Pos().y, 1.0f, 0.03f);
    // The ledge's near face is at z = -3 + 1 = -2; the 0.5 radius and 0.01 gap leave the centre at
    // -1.49.
    EXPECT_NEAR(Pos().z, -1.49f, 0.03f);
}

TEST_F(ControllerTest, FallsUntilGroundedAndIsSeenByTriggers)
{
    walker_->GetTransform()->SetPosition({0, 5, 0});
    // The zone spans y 2.5 to 3.5. The walker's lowest point starts at 4 and its top comes to rest
    // at 2, so it passes right through.
    auto* zone = Box("Zone", {0, 3, 0}, {3, 1, 3}, 0.0f, true)->AddComponent<physics_test::ContactProbe>();
    // The cap ends the loop if the walker never lands.
    for (int i = 0; i < 200 && !cc_->IsGrounded(); ++i) {
        cc_->SimpleMove(Vector3::Zero());
        Step(1, kStep);
    }
    EXPECT_TRUE(cc_->IsGrounded());
    EXPECT_NEAR(Pos().y, 1.0f, 0.03f);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"trigger-enter:Walker", "trigger-exit:Walker"}));

    // Rays and bodies meet the controller's capsule.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, cc_);
    // From z = -5 to the capsule's surface at -0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
}
