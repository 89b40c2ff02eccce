/*
 * Drives small gameplay components through simulated frames and checks the state they leave
 * behind. The tests build their objects in code, set public fields, then advance time with Step or
 * call a method by its registered name through TypeRegistry::Call. Axis input and the time scale
 * are global, so what one part of a test sets stays in force for the next: the tests that freeze
 * time with a scale of 0 set it back to 1 before going on.
 */
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Spline.h"
#include "engine/anim/SplineControlPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/tools/CameraTest.h"
#include "game/tools/DemoScript1.h"
#include "game/tools/MoverTest.h"
#include "game/tools/Player.h"
#include "game/tools/SerLevelTest.h"
#include "game/tools/ShowTestInfo.h"
#include "game/tools/bigTest.h"
#include "game/tools/triggrttrrtrt.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class HarnessesTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    // Registers the axis on first use and then sets it. The value stays until the next call, so
    // every case of a table has to set both axes, even to 0.
    void Axis(const std::string& name, float value)
    {
        engine::VirtualAxisRegistry* axes = engine::VirtualAxisRegistry::Main();
        if (!axes->AxisExists(name)) axes->RegisterAxis(std::make_shared<engine::VirtualAxis>(name));
        axes->SetAxis(name, value);
    }
    // Builds a controller that declares the two triggers as parameters and has one default layer,
    // which is enough to read the triggers back without a real animation asset.
    static engine::Animator* WalkAnimator(GameObject* go)
    {
        auto controller = std::make_shared<engine::AnimatorController>();
        for (const char* trigger : {"Walk", "Stand"})
            controller->parameters.push_back({trigger, engine::AnimatorParameterType::Trigger});
        controller->layers.emplace_back();
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller);
        return animator;
    }
};

TEST_F(HarnessesTest, PlayerWalksTurnsAndTriggersOnAChangeOfState)
{
    struct Case {
        float v, h;
        int state;
        int turnSign;  // of the yaw change
        const char* trigger;
    };
    const Case cases[] = {
        {0, 1, 1, +1, "Walk"},   // turns in place and counts as walking
        {-1, 1, 1, -1, "Walk"},  // backwards mirrors the turn
        {1, 0, 1, 0, "Walk"},
        {0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Walker");
        auto* animator = WalkAnimator(go);
        auto* player = go->AddComponent<Player>();
        player->animator = animator;
        Axis("Vertical", c.v);
        Axis("Horizontal", c.h);
        const float before = 0.0f;
        // Two frames rather than one, so that the gravity check below can tell a sum from a single
        // frame's value.
        Step(2, 0.1);
        EXPECT_EQ(player->state, c.state);
        // Euler angles are folded from 0..360 into -180..180, so a small left turn read as 350
        // becomes -10 and compares as negative.
        float yaw = go->GetTransform()->GetEulerAngles().y;
        if (yaw > 180.0f) yaw -= 360.0f;
        // The two comparisons subtract to -1, 0 or +1, with a dead band of 0.001 degrees so that
        // rounding does not count as a turn.
        EXPECT_EQ((yaw > before + 1e-3f) - (yaw < before - 1e-3f), c.turnSign) << c.v << "," << c.h;
        if (c.trigger) {
            EXPECT_TRUE(animator->GetTrigger(c.trigger));
        }
        // Two frames of 20 * 0.1 downwards make -4.
        EXPECT_NEAR(player->moveDirection.y, -2 * 20.0f * 0.1f, 1e-4f);  // gravity keeps adding up
        engine::DestroyImmediate(go);
    }

    // Only a change of state fires a trigger: stopping fires "Stand".
    GameObject* go = GameObject::Create("Walker");
    auto* animator = WalkAnimator(go);
    auto* player = go->AddComponent<Player>();
    player->animator = animator;
    Axis("Vertical", 1);
    Step();
    // Clearing the trigger by hand lets the next frame show whether walking on fires it again.
    animator->ResetTrigger("Walk");
    Step();
    EXPECT_FALSE(animator->GetTrigger("Walk"));
    Axis("Vertical", 0);
    Step();
    EXPECT_EQ(player->state, 0);
    EXPECT_TRUE(animator->GetTrigger("Stand"));
}

TEST_F(HarnessesTest, CameraFollowsWithDampedAnglesAndRollRule)
{
    GameObject* target = GameObject::Create("Target");
    target->GetTransform()->SetPosition({0, 0, 10});
    target->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 180));
    GameObject* cam = GameObject::Create("Cam");
    auto* follow = cam->AddComponent<CameraTest>();
    follow->target = target->GetTransform();
    // Damping is set for y alone: y has to lag behind the target's 90 degrees, while z, with
    // damping 0 and auto-rotation off, has to stay at 0 despite the target's roll of 180.
    follow->angleDamping = {0, 1, 0};

    follow->autoRotate = false;
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(follow->wantAngle.z, 0.0f);  // no damping and no auto-rotation: z stays
    EXPECT_GT(follow->wantAngle.y, 0.0f);
    EXPECT_LT(follow->wantAngle.y, 90.0f);
    Vector3 offset = cam->GetTransform()->GetPosition() - target->GetTransform()->GetPosition();
    // The angle is still on its way at this point, yet the distance to the target must already be
    // the full five units.
    EXPECT_NEAR(offset.Magnitude(), 5.0f, 1e-3f);

    follow->autoRotate = true;
    Step(5, 0.1);
    EXPECT_GT(follow->wantAngle.z, 0.0f);  // the target rolled over: z heads for 180

    // At time scale 0 nothing moves.
    const Vector3 frozen = follow->wantAngle;
    engine::Time::SetTimeScale(0.0f);
    Step(5, 0.1);
    EXPECT_EQ(follow->wantAngle, frozen);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(HarnessesTest, FrameRateReadOutWaitsForTheFirstHalfSecond)
{
    GameObject* go = GameObject::Create("Fps");
    auto* label = go->AddComponent<engine::Text>();
    label->text = "-";
    auto* fps = go->AddComponent<ShowTestInfo>();
    fps->info = label;
    // 0.125 is exact in binary, so four frames add up to exactly 0.5 seconds. Reaching the half
    // second is not enough to change the text; the fifth frame goes past it.
    Step(4, 0.125);
    EXPECT_EQ(label->text, "-");
    Step(1, 0.125);
    // Five frames over half a second give 10; dividing by the full 0.625 seconds would give 8.
    EXPECT_EQ(label->text, "10 FPS");
}

TEST_F(HarnessesTest, LevelSetterReadsAndWritesTheCurrentLevel)
{
    auto user = Main::Sington()->GetUserData();
    ASSERT_TRUE(user);
    user->Set_nowlevel(4);
    GameObject* go = GameObject::Create("Setter");
    auto* setter = go->AddComponent<SerLevelTest>();
    // No Step comes before this check, so the component has to read the level as soon as it is
    // added.
    EXPECT_EQ(setter->CurrentLevel, 4);
    setter->CurrentLevel = 9;
    EXPECT_EQ(engine::TypeRegistry::Call(setter, "设置关卡"), engine::CallStatus::Called);
    EXPECT_EQ(user->nowlevel(), 9);
}

TEST_F(HarnessesTest, ComponentSearchMoverTriggerLoggerAndSplineFollower)
{
    GameObject* root = GameObject::Create("Root");
    // The root stays inactive until the type name is set, because the list is expected to be
    // filled by the activation itself, with no Step in between.
    root->SetActive(false);
    GameObject* on = GameObject::Create("On");
    on->GetTransform()->SetParent(root->GetTransform());
    on->AddComponent<engine::BoxCollider>();
    GameObject* off = GameObject::Create("Off");
    off->GetTransform()->SetParent(root->GetTransform());
    off->AddComponent<engine::BoxCollider>();
    // This child is switched off itself, so it stays inactive when the root is turned on. That
    // makes the difference between one result and two.
    off->SetActive(false);
    auto* demo = root->AddComponent<DemoScript1>();
    demo->targetTypeName = "BoxCollider";
    root->SetActive(true);
    ASSERT_EQ(demo->list.size(), 1u);
    EXPECT_EQ(demo->current->GetGameObject(), on);
    demo->includeInactive = true;
    EXPECT_EQ(engine::TypeRegistry::Call(demo, "GetComponentList"), engine::CallStatus::Called);
    EXPECT_EQ(demo->list.size(), 2u);

    GameObject* mover = GameObject::Create("Mover");
    auto* move = mover->AddComponent<MoverTest>();
    // Four frames of 0.25 seconds make one second and one unit along x.
    Step(4, 0.25);
    EXPECT_EQ(move->index, 4);
    EXPECT_NEAR(mover->GetTransform()->GetPosition().x, 1.0f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    Step(2, 0.25);
    EXPECT_EQ(move->index, 6);  // counts frames, but no time passes
    EXPECT_NEAR(mover->GetTransform()->GetPosition().x, 1.0f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
    // Once this flag is set even the frame counter must stand still, unlike under a time scale of
    // 0.
    move->over = true;
    Step(2, 0.25);
    EXPECT_EQ(move->index, 6);

    auto* logger = GameObject::Create("Trigger")->AddComponent<triggrttrrtrt>();
    // A null collider is passed, so the message has to be logged without reading the collider.
    logger->OnTriggerEnter(nullptr);
    EXPECT_TRUE(log.Contains("hhhhhh"));

    GameObject* roadGo = GameObject::Create("Road");
    auto* spline = roadGo->AddComponent<engine::Spline>();
    for (float z : {0.0f, 10.0f}) {
        GameObject* p = GameObject::Create("P");
        p->GetTransform()->SetParent(roadGo->GetTransform());
        p->GetTransform()->SetPosition({0, 0, z});
        p->AddComponent<engine::SplineControlPoint>();
    }
    // Refresh comes after the control points are parented and placed, so that the spline is built
    // from both of them.
    spline->Refresh();
    auto* follower = GameObject::Create("Follower")->AddComponent<bigTest>();
    GameObject* carried = GameObject::Create("Carried");
    follower->road = spline;
    follower->ff = carried->GetTransform();
    follower->value = 0.5f;
    follower->p = 2.0f;
    struct SplineCase {
        float angle;
        Vector3 expected;
    };
    // Halfway along a road of 10 units gives z = 5. The offset of two units points up at 0 degrees
    // and to -x at 90, while the carried object keeps facing along the road.
    for (const SplineCase& c : {SplineCase{0, {0, 2, 5}}, SplineCase{90, {-2, 0, 5}}}) {
        follower->a = c.angle;
        Step();
        EXPECT_NEAR(Vector3::Distance(carried->GetTransform()->GetPosition(), c.expected), 0.0f, 1e-3f) << c.angle;
        EXPECT_NEAR(Vector3::Distance(carried->GetTransform()->Forward(), {0, 0, 1}), 0.0f, 1e-3f);
    }
}

}  // namespace
