/*
 * Tests the animator through the "Anim/Walker" controller, which the fixture loads onto a fresh
 * object for each test. A test requests a state or sets a parameter, calls Step to run frames,
 * then reads back the current or next state. That order matters: a trigger is used up and a fade
 * moves on during a step, not at the call that asks for it. StepCounter and Reacher sit on the
 * same object and record what the animator calls on them, so events and IK passes can be counted.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Animation events find their target by method name, so Step has to be listed in Reflect under
// that very name. Each call adds its argument, so the vector shows both how often the event fired
// and what it passed.
struct StepCounter : public Behaviour {
    std::vector<int> steps;
    void Step(int foot) { steps.push_back(foot); }
    static void Reflect(TypeBuilder<StepCounter>& t) { t.Method("Step", &StepCounter::Step); }
};

// Records each IK pass and raises the right hand's weight by 0.5 from the value it reads back. The
// weight therefore builds up over frames, and two passes are enough to reach 1.
struct Reacher : public Behaviour, public AnimatorIKReceiver {
    std::vector<int> layers;
    void OnAnimatorIK(int layer) override
    {
        layers.push_back(layer);
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, a->GetIKPositionWeight(AvatarIKGoal::RightHand) + 0.5f);
    }
};

class AnimatorTest : public testing_support::EngineTest {
protected:
    // The base SetUp comes first because Eng() is used right after it. Both component types are
    // registered before any is added. The closing ASSERT makes a missing controller fail here, and
    // the test body is then not run.
    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<StepCounter, Behaviour>("StepCounter");
        Eng().Types().Register<Reacher, Behaviour>("Reacher");
        go = GameObject::Create("Person");
        counter = go->AddComponent<StepCounter>();
        animator = go->AddComponent<Animator>();
        animator->SetController(Resources::Load<AnimatorController>("Anim/Walker"));
        ASSERT_NE(animator->GetController(), nullptr);
    }
    GameObject* go = nullptr;
    StepCounter* counter = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, CrossFadeKeepsTheSourceCurrentUntilItEnds)
{
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("IdleStand"));
    EXPECT_TRUE(info.IsName("Base Layer.IdleStand"));
    EXPECT_EQ(info.length, 2.0f);

    animator->CrossFadeInFixedTime("run", 0.1f);
    // Three steps make 0.06 s of the 0.1 s fade, so it is still under way.
    Step(3, 0.02);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("IdleStand"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("run"));
    animator->CrossFadeInFixedTime("run", 0.1f);  // fading there already: goes on
    // Now 0.12 s have passed since the first request. Had the repeated call restarted the fade,
    // only 0.06 s of it would be done and the transition would still show.
    Step(3, 0.02);
    EXPECT_FALSE(animator->IsInTransition(0));
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("run"));
    EXPECT_EQ(info.length, 0.25f);                             // 0.5 s clip at speed 2
    // 0.12 s at speed 2 is 0.24 s of the 0.5 s clip, or 0.48. Counted from the end of the fade it
    // would be far less.
    EXPECT_NEAR(info.normalizedTime, 0.12f * 2 / 0.5f, 1e-4);  // ran during the fade too

    // Normalised cross-fade: a quarter of the 0.5 s source is 0.125 s.
    animator->CrossFade("IdleWalk", 0.25f);
    // Six steps reach 0.12 s, just short of 0.125 s; the seventh, at 0.14 s, ends the fade.
    Step(6, 0.02);
    EXPECT_TRUE(animator->IsInTransition(0));
    Step(1, 0.02);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("IdleWalk"));
}

TEST_F(AnimatorTest, PlayFromAPointAndSpeed)
{
    animator->Play("ClimbUp", 0, 0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6);
    animator->SetSpeed(2.0f);
    // The start at 0.5 is 2 s into the clip, so this reaches 3.8 s, and 3.8 / 4 is 0.95. One more
    // step adds 0.2 s and arrives at the end.
    Step(9, 0.1);  // 0.9 s at double speed: 1.8 s more of the 4 s clip
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.95f, 1e-4);
    Step(1, 0.1);  // exit time reached: back to idle
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("IdleStand"));

    animator->SetSpeed(1.0f);
    animator->Play("SwimIdle", -1, 0.2f);
    animator->Play("SwimIdle");  // no time given: keeps its place
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-6);

    Time::SetTimeScale(0.0f);
    Step(5, 0.1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-6);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // At scale 0 the five steps before moved nothing. On unscaled time these 0.3 s move the state
    // from 0.2 to 0.3.
    Step(3, 0.1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4);

    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains("'Nowhere' could not be found", LogLevel::Warning));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SwimIdle"));
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreConsumed)
{
    animator->SetFloat("Speed", 5.0f);  // only from IdleWalk
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("IdleStand"));

    animator->SetTrigger("Walk");
    EXPECT_TRUE(animator->GetTrigger("Walk"));
    Step();
    EXPECT_FALSE(animator->GetTrigger("Walk"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("IdleWalk"));
    // The Speed of 5 set at the start is still held, so once IdleWalk is reached its condition is
    // already met.
    Step(12, 0.02);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));  // then Speed > 3 took over

    animator->SetBool("Swim", true);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SwimIdle"));
    // Swim stays true over these steps, so the condition for entering SwimIdle holds in every one
    // of them.
    Step(5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SwimIdle"));  // Any does not re-enter itself

    animator->SetInteger("Speed", 1);  // wrong type: warned, ignored
    EXPECT_TRUE(log.Contains("parameter 'Speed'", LogLevel::Warning));
    EXPECT_EQ(animator->GetFloat("Speed"), 5.0f);
}

TEST_F(AnimatorTest, EventsCallMethodsByNameOncePerPassAndIkPassReachesReceivers)
{
    auto* reacher = go->AddComponent<Reacher>();
    animator->Play("IdleWalk", 0, 0.0f);
    Step(10, 0.1);  // 1.0 s: the event at 0.5 once
    // The 7 is the event's own argument, passed on to Step as foot.
    EXPECT_EQ(counter->steps, std::vector<int>({7}));
    Step(10, 0.1);
    EXPECT_EQ(counter->steps, std::vector<int>({7, 7}));

    EXPECT_EQ(reacher->layers.size(), 20u);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), Vector3(1, 2, 3));
    // Twenty passes of 0.5 would add up to 10 without the clamp.
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);  // clamped
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);

    reacher->SetEnabled(false);
    Step();
    EXPECT_EQ(reacher->layers.size(), 20u);
}

// The animator keeps its list of receivers between frames: one added after frames ran is reached,
// one destroyed is not.
TEST_F(AnimatorTest, IkPassReachesAReceiverAddedLateAndNotOneDestroyed)
{
    auto* first = go->AddComponent<Reacher>();
    Step(3, 0.1);
    EXPECT_EQ(first->layers.size(), 3u);
    auto* late = go->AddComponent<Reacher>();
    // The first receiver has 3 + 2 passes, the late one only the 2 since it was added. After the
    // Destroy below, first is not read again.
    Step(2, 0.1);
    EXPECT_EQ(first->layers.size(), 5u);
    EXPECT_EQ(late->layers.size(), 2u);
    Destroy(first);
    Step(2, 0.1);
    EXPECT_EQ(late->layers.size(), 4u);
}

}  // namespace
