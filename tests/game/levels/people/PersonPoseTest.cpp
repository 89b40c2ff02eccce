/*
 * Checks that the person template's limbs and body take the shape its animator state calls for.
 * The first test calls Apply with a state and a time and reads the joint rotations at once,
 * without stepping frames. The second lets the animator drive the pose and shows that this happens
 * only once a renderer exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Resources.h"
#include "game/levels/people/PersonPose.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

using engine::Vector3;

// The shipped person template's figure, posed by its animator's states.
class PersonPoseTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        person = engine::Resources::Instantiate("People/Man1");
        ASSERT_NE(person, nullptr);
        pose = person->GetComponent<PersonPose>();
        ASSERT_NE(pose, nullptr);
        // The checks below dereference these joints. A fatal failure in SetUp keeps the test body
        // from running, so a missing joint is reported instead of followed.
        ASSERT_TRUE(pose->animator && pose->figure && pose->legL && pose->legR && pose->armL && pose->armR);
    }
    /// Where a limb points from its joint (its segment hangs along its own -y).
    static Vector3 Pointing(const engine::Ref<engine::Transform>& limb)
    {
        return limb->GetRotation() * Vector3::Down();
    }

    engine::GameObject* person = nullptr;
    PersonPose* pose = nullptr;
};

TEST_F(PersonPoseTest, EachAnimatorStateShowsInTheFigure)
{
    struct Case {
        const char* state;
        float time;
        // A plain function pointer, so the lambdas below cannot capture and get the pose as an
        // argument.
        bool (*holds)(const PersonPoseTest&, const PersonPose&);
    } cases[] = {
        {"IdleStand", 0.3f,
         [](const PersonPoseTest&, const PersonPose& p) {
             // A y below -0.99 means the leg is within about 8 degrees of straight down.
             return Pointing(p.legL).y < -0.99f && Pointing(p.legR).y < -0.99f &&
                    (p.figure->GetRotation() * Vector3::Up()).y > 0.99f;
         }},
        {"walk", 0.25f,
         [](const PersonPoseTest&, const PersonPose& p) {
             // The z check makes the legs swing forwards and backwards; legs spread sideways would
             // pass the angle alone.
             return Vector3::Angle(Pointing(p.legL), Pointing(p.legR)) > 40.0f && std::abs(Pointing(p.legL).z) > 0.3f;
         }},
        {"ClimbUp", 0.5f,
         [](const PersonPoseTest&, const PersonPose& p) {
             return Pointing(p.armL).y > 0.5f && Pointing(p.armR).y > 0.5f;
         }},
        {"Gesture_Hand_up_look_around", 0.0f,
         [](const PersonPoseTest&, const PersonPose& p) {
             return Pointing(p.armR).y > 0.5f && Pointing(p.armL).y < -0.9f;
         }},
        {"SwimIdle", 0.0f,
         [](const PersonPoseTest&, const PersonPose& p) {
             // Below 0.3 the body lies within about 17 degrees of level; the bench pose below is
             // held to about 6.
             return std::abs((p.figure->GetRotation() * Vector3::Up()).y) < 0.3f;
         }},
        {"BenchLieDown", 0.0f,
         [](const PersonPoseTest&, const PersonPose& p) {
             return std::abs((p.figure->GetRotation() * Vector3::Up()).y) < 0.1f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        pose->Apply(c.state, c.time);
        EXPECT_TRUE(c.holds(*this, *pose));
    }
}

TEST_F(PersonPoseTest, ThePoseFollowsTheAnimatorOnlyWhileSomethingDraws)
{
    Step();
    pose->animator->Play("ClimbUp");
    Step(3);
    EXPECT_LT(Pointing(pose->armL).y, -0.9f);  // headless: left standing
    // From here on there is something to draw with, and a single frame is enough for the arms to
    // reach the climbing pose.
    ASSERT_TRUE(engine::RenderSystem::Current()->EnsureRenderer());
    Step();
    EXPECT_GT(Pointing(pose->armL).y, 0.5f);
}

}  // namespace
}  // namespace level_tests
