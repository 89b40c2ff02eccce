/*
 * Steps the game's own scenes frame by frame and watches what hides a scene change: the overlay,
 * the fade, the black screen and the loading scene in between. A test opens a scene, starts a
 * change through a static call, then waits until the active scene's name or the effect's state
 * changes. The target name, the running fade and the black screen are static, so the fixture
 * resets them before each test. Tests that open the loading scene directly must set its target
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/ChangeScene.h"
#include "game/core/TimeManager.h"
#include "game/ui/UITween.h"
#include "tests/game/core/SceneFlowTestSupport.h"

using engine::GameObject;
using scene_flow_test::FadeReceiver;
using scene_flow_test::SceneFlowTest;

namespace {

class SceneChangeTest : public SceneFlowTest {
protected:
    // Looks the overlay up by object name on each call, so null doubles as the sign that the
    // change is over. Fetch it again after stepping rather than keeping the pointer, because the
    // overlay goes away by itself.
    static ChangeScene* Changer()
    {
        GameObject* go = GameObject::Find("changer");
        return go ? go->GetComponent<ChangeScene>() : nullptr;
    }
    static float Now() { return engine::Time::RealtimeSinceStartup(); }
};

TEST_F(SceneChangeTest, TheOverlayRunsOnRealTimeAtScaleZeroAndClearsTweensBeforeTheLoad)
{
    Open("Garage");
    // With the scale at zero, the waits below can end only if the overlay counts real time.
    TimeManager::Set_scale(0.0f);
    Step(1);
    bool delayedRan = false;
    engine::Tweens::DelayedCall(
        5.0f, [&] { delayedRan = true; }, true);

    Loading::LoadScene("Cover", "Loading");
    ChangeScene* changer = Changer();
    ASSERT_TRUE(changer);
    // An addtime of 2 goes with halves of 0.5 s: the load comes at about 0.5 s and the overlay is
    // gone at about 1.0 s. The 0.05 s tolerance is three frames of 1/60 s.
    EXPECT_FLOAT_EQ(changer->addtime, 2.0f);
    float start = Now();
    ASSERT_TRUE(StepUntil([&] { return Active() == "Loading"; }, 2.0));
    EXPECT_NEAR(Now() - start, 0.5f, 0.05f) << "the darkening half lasts 0.5 s of real time";
    EXPECT_EQ(ChangeScene::lastSceneName, "Garage");
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0) << "cleared before the load";
    ASSERT_TRUE(StepUntil([&] { return Changer() == nullptr; }, 2.0));
    EXPECT_NEAR(Now() - start, 1.0f, 0.08f);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 1.0f) << "the loading scene puts the scale back";
    ASSERT_TRUE(StepUntil([&] { return Active() == "Cover"; }, 5.0));
    // Six more seconds pass the 5 s delay, so a delayed call that had outlived the clearing would
    // have run by now.
    Step(60 * 6);
    EXPECT_FALSE(delayedRan);
}

TEST_F(SceneChangeTest, TheLoadingSceneStartsItsLoadOneSecondAfterOpening)
{
    // Set before the scene opens, because the fixture has emptied it and an empty target leads to
    // Cover.
    Loading::loadName = "Garage";
    Open("Loading");
    // The loading scene goes away a few frames after its load starts: hold it weakly.
    engine::Ref<Loading> loading(engine::FindObjectOfType<Loading>());
    ASSERT_TRUE(loading);
    Step(1);  // Start
    // 50 frames are 0.83 s, still short of the one second; the 11 frames further down bring the
    // total to 61, or 1.02 s.
    Step(50);
    ASSERT_TRUE(loading);
    EXPECT_FALSE(loading->isStart);
    Step(11);
    ASSERT_TRUE(loading);
    EXPECT_TRUE(loading->isStart);
    ASSERT_TRUE(StepUntil([&] { return Active() == "Garage"; }, 3.0));
}

TEST_F(SceneChangeTest, ALoadingSceneWithoutOrWithABadTargetFallsBackToCover)
{
    for (const char* target : {"", "NoSuchScene"}) {
        SCOPED_TRACE(target);
        Loading::loadName = target;
        Open("Loading");
        ASSERT_TRUE(StepUntil([&] { return Active() == "Cover"; }, 4.0));
        EXPECT_TRUE(log.Contains("falling back to \"Cover\""));
        // Emptied so that the second target cannot pass on the fallback line logged for the first.
        log.Clear();
    }
}

TEST_F(SceneChangeTest, TheTimedLoadingSceneFillsItsBarThenFadesIntoTheTarget)
{
    Loading::loadName = "Garage";
    Open("Loading");
    Loading* loading = engine::FindObjectOfType<Loading>();
    ASSERT_TRUE(loading);
    // Both fields are set before the step that runs Start, so the timed mode holds from the
    // beginning.
    loading->isAsync = false;
    loading->keepTime = 3.0f;
    Step(1);
    // With the step before it this makes 90 frames, 1.5 s of the 3 s keepTime, so the bar should
    // stand at 0.5.
    Step(89);  // 1.5 s
    EXPECT_NEAR(loading->value, 0.5f, 0.03f);
    // The three waits fix the order: the fade begins once the bar's remaining 1.5 s have run, the
    // target becomes active, and only then is the fade's end awaited.
    ASSERT_TRUE(StepUntil([&] { return FadeEffect::IsFading(); }, 2.0));
    ASSERT_TRUE(StepUntil([&] { return Active() == "Garage"; }, 1.0));
    ASSERT_TRUE(StepUntil([&] { return !FadeEffect::IsFading(); }, 2.0));
}

TEST_F(SceneChangeTest, ASecondLoadSceneDuringAChangeIsDroppedWhole)
{
    Open("Garage");
    Loading::LoadScene("ingame", "Loading");
    // No step lies between the two calls, so this one meets a change that has barely begun. It
    // must leave loadName alone too, or the loading scene of the first change would go on to
    // Cover.
    Loading::LoadScene("Cover", "Loading");
    EXPECT_EQ(Loading::loadName, "ingame");
    EXPECT_TRUE(log.Contains("\"Cover\" dropped"));
    ASSERT_TRUE(StepUntil([&] { return Active() == "ingame"; }, 6.0));
}

TEST_F(SceneChangeTest, AFadeStillWorksAfterAClearAllInterruptedTheLastOne)
{
    Open("Garage");
    FadeEffect::DoChangeScene("ingame", 0.5f, 0.2f);
    Step(12);                                 // 0.2 s into the darkening
    ChangeScene::StartChange("Cover", 2.0f);  // clears every tween at its full black (0.5 s later)
    ASSERT_TRUE(StepUntil([&] { return Changer() == nullptr; }, 3.0));
    ASSERT_TRUE(StepUntil([&] { return !FadeEffect::IsFading(); }, 3.0)) << "the interrupted fade finished";

    // A fade is ignored while another runs, so one left hanging by the clearing would block this
    // one and the receiver would count no call.
    GameObject* target = GameObject::Create("FadeTarget");
    auto* receiver = target->AddComponent<FadeReceiver>();
    FadeEffect::DoFade(0.3f, target, "FadeChange", 0.1f);
    ASSERT_TRUE(FadeEffect::IsFading());
    TimeManager::Set_scale(0.0f);  // fades run on real time
    ASSERT_TRUE(StepUntil([&] { return !FadeEffect::IsFading(); }, 2.0));
    EXPECT_EQ(receiver->calls, 1);
}

TEST_F(SceneChangeTest, AMessageFadeWhoseReceiverIsGoneStillEnds)
{
    Open("Garage");
    GameObject* target = GameObject::Create("FadeTarget");
    target->AddComponent<FadeReceiver>();
    FadeEffect::DoFade(0.2f, target, "FadeChange", 0.0f);
    FadeEffect::DoFade(0.2f, target, "FadeChange", 0.0f);  // ignored while one runs
    // The receiver goes while the fade is still running. If the fade's end hung on delivering its
    // message, IsFading would stay true and the wait would time out.
    engine::Destroy(target);
    ASSERT_TRUE(StepUntil([&] { return !FadeEffect::IsFading(); }, 2.0));
}

TEST_F(SceneChangeTest, BlackScreenRunsTheCallbackAtMidTimeOrAtOnceWithoutAScreen)
{
    int runs = 0;
    BlackScreen::PlayBlack([&] { ++runs; }, 1.0f);
    EXPECT_EQ(runs, 1) << "no black screen: at once";
    EXPECT_TRUE(log.Contains("no live black screen"));

    Open("Garage");
    GameObject* go = GameObject::CreateWithTransform("Black", "RectTransform");
    auto* image = go->AddComponent<engine::Image>();
    auto* tween = go->AddComponent<::UITween>();
    tween->tweenName = "black";
    go->AddComponent<BlackScreen>();
    Step(1);
    BlackScreen::PlayBlack([&] { ++runs; }, 1.0f);
    // The steps straddle the middle of the 1 s run: 27 frames are 0.45 s, 33 are 0.55 s, and the
    // last 30 reach 1.05 s, when the image must be off again.
    Step(27);
    EXPECT_EQ(runs, 1);
    Step(6);
    EXPECT_EQ(runs, 2) << "after half the time";
    EXPECT_TRUE(image->IsEnabled());
    Step(30);
    EXPECT_FALSE(image->IsEnabled());

    engine::Destroy(go);
    // The step lets the destruction take place, so the next call finds a black screen that once
    // was set but is no longer alive.
    Step(1);
    BlackScreen::PlayBlack([&] { ++runs; }, 1.0f);
    EXPECT_EQ(runs, 3) << "a destroyed black screen: at once";
}

}  // namespace
