/*
 * Exercises the widget tween on live objects: plays, jumps, delays, chains to other names, the end
 * callback and destruction. Tests set a tween's presets, start or jump it, step the engine by
 * fixed frame times and then read the driven value, the state flags, the event counts and the
 * messages caught by a probe. Since plays may overlap on one tween, end steps act on the state
 * they find at that moment, and many expectations follow from that. By-name calls reach tweens
 * through a shared registry, so the chain cases use names of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Gradient.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widget/UITween.h"
#include "tests/game/ui/TweenTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using WTween = Druvex::Widget::UITween;
using Kind = Druvex::Widget::UITween::UITweenType;
using tween_test::MessageProbe;

namespace {

class WidgetTweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MessageProbe::RegisterIn(Eng().Types());
    }
    void TearDown() override
    {
        // Some cases run at scale 0. Restoring normal speed in the teardown works even when a test
        // body leaves early.
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    /// A UI element with a widget tween of `kind`, named `name`, one second each way, linear.
    WTween* MakeTween(const std::string& name, Kind kind = Kind::uiScale, GameObject** objectOut = nullptr)
    {
        GameObject* go = tween_test::MakeUiObject(name + "Object");
        auto* tween = go->AddComponent<WTween>();
        tween->tweenName = name;
        tween->tweenType = kind;
        tween->showTime = tween->hideTime = 1.0f;
        // The presets 0, 1 and 2 differ, so ScaleX alone tells whether a tween stands at
        // show-start, show-target or the hide preset.
        tween->showStartScale = Vector3(0, 0, 0);
        tween->showTargetScale = Vector3(1, 1, 1);
        tween->hideScale = Vector3(2, 2, 2);
        if (objectOut) *objectOut = go;
        return tween;
    }

    static float ScaleX(const WTween* t) { return t->GetTransform()->GetLocalScale().x; }
};

constexpr float kEps = 1e-3f;

// ------------------------------------------------------------------------------------------------
// Each kind: the show jumps to show-start, moves to show-target; the hide jumps to show-target and
// moves to the hide preset. Values read straight from the driven object.

struct KindCase {
    const char* name;
    // setup picks the kind, adds any component it drives and fills in the presets. read fetches
    // the driven value, widened to four components so that one comparison serves vectors, colours
    // and plain floats.
    std::function<void(GameObject*, WTween*)> setup;
    std::function<Vector4(GameObject*)> read;
    Vector4 start, target, hide;
};

// The V overloads pad with zeros, so a fill amount of 0.8 becomes (0.8, 0, 0, 0) and the unused
// components always match.
Vector4 V(Vector3 v)
{
    return Vector4(v.x, v.y, v.z, 0);
}
Vector4 V(Vector2 v)
{
    return Vector4(v.x, v.y, 0, 0);
}
Vector4 V(Color c)
{
    return Vector4(c.r, c.g, c.b, c.a);
}
Vector4 V(float f)
{
    return Vector4(f, 0, 0, 0);
}

void ExpectNear(Vector4 actual, Vector4 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
    EXPECT_NEAR(actual.w, expected.w, kEps) << what;
}

// In each row the start, target and hide presets differ, so a jump to the wrong one fails.
std::vector<KindCase> KindCases()
{
    // The cast is unchecked: it holds only if the object's transform really is a RectTransform,
    // which the two rows using it expect from MakeUiObject.
    auto rect = [](GameObject* go) { return static_cast<engine::RectTransform*>(go->GetTransform()); };
    engine::Gradient blackToWhite;
    // Red runs from 0 to 1 along the gradient, so the red channel read back equals the position
    // sampled: a preset of 0.25 reads as 0.25. That lets the gradient row compare a single float.
    blackToWhite.SetKeys({{Color::Black(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return {
        {"anchored position",
         [](GameObject*, WTween* t) {
             t->tweenType = Kind::uiPosition;
             t->showStartPosition = Vector3(-100, 0, 0);
             t->showTargetPosition = Vector3(100, 20, 0);
             t->hidePosition = Vector3(0, 300, 0);
         },
         [rect](GameObject* go) { return V(rect(go)->GetAnchoredPosition3D()); }, V(Vector3(-100, 0, 0)),
         V(Vector3(100, 20, 0)), V(Vector3(0, 300, 0))},
        {"local position",
         [](GameObject*, WTween* t) {
             t->tweenType = Kind::uiPosition;
             t->isTransfromPosition = true;
             t->showStartPosition = Vector3(0, 0, -4);
             t->showTargetPosition = Vector3(2, 0, 0);
             t->hidePosition = Vector3(0, 8, 0);
         },
         [](GameObject* go) { return V(go->GetTransform()->GetLocalPosition()); }, V(Vector3(0, 0, -4)),
         V(Vector3(2, 0, 0)), V(Vector3(0, 8, 0))},
        {"scale",
         [](GameObject*, WTween* t) {
             t->tweenType = Kind::uiScale;
             t->showStartScale = Vector3(0, 0, 0);
             t->showTargetScale = Vector3(1, 1, 1);
             t->hideScale = Vector3(3, 3, 3);
         },
         [](GameObject* go) { return V(go->GetTransform()->GetLocalScale()); }, V(Vector3(0, 0, 0)),
         V(Vector3(1, 1, 1)), V(Vector3(3, 3, 3))},
        {"rotation",
         [](GameObject*, WTween* t) {
             t->tweenType = Kind::uiRotate;
             // The angles stay between 10 and 90, clear of the wrap at 360, so the midpoint (10 +
             // 90) / 2 = 50 can be compared directly.
             t->showStartAngle = Vector3(0, 0, 10);
             t->showTargetAngle = Vector3(0, 0, 90);
             t->hideAngle = Vector3(0, 0, 30);
         },
         [](GameObject* go) { return V(go->GetTransform()->GetLocalEulerAngles()); }, V(Vector3(0, 0, 10)),
         V(Vector3(0, 0, 90)), V(Vector3(0, 0, 30))},
        {"size",
         [](GameObject*, WTween* t) {
             t->tweenType = Kind::uiRectTransfrom;
             t->showStartSize = Vector2(10, 10);
             t->showTargetSize = Vector2(200, 100);
             t->hideSize = Vector2(0, 0);
         },
         [rect](GameObject* go) { return V(rect(go)->GetSizeDelta()); }, V(Vector2(10, 10)), V(Vector2(200, 100)),
         V(Vector2(0, 0))},
        {"graphic colour",
         [](GameObject* go, WTween* t) {
             go->AddComponent<engine::Image>();
             t->tweenType = Kind::uiColor;
             t->showStartColor = Color(1, 0, 0, 0);
             t->showTargetColor = Color(1, 1, 1, 1);
             t->hideColor = Color(0, 0, 1, 0.5f);
         },
         [](GameObject* go) { return V(go->GetComponent<engine::Image>()->GetColor()); }, V(Color(1, 0, 0, 0)),
         V(Color(1, 1, 1, 1)), V(Color(0, 0, 1, 0.5f))},
        {"sprite colour",
         [](GameObject* go, WTween* t) {
             go->AddComponent<engine::SpriteRenderer>();
             t->tweenType = Kind::uiColor;
             // Directs the colour to the SpriteRenderer in place of a UI graphic; the object of
             // this row has no Image.
             t->isSprite = true;
             t->showStartColor = Color(0, 0, 0, 1);
             t->showTargetColor = Color(0, 1, 0, 1);
             t->hideColor = Color(1, 1, 0, 0);
         },
         [](GameObject* go) { return V(go->GetComponent<engine::SpriteRenderer>()->GetColor()); }, V(Color(0, 0, 0, 1)),
         V(Color(0, 1, 0, 1)), V(Color(1, 1, 0, 0))},
        {"canvas group alpha",
         [](GameObject* go, WTween* t) {
             go->AddComponent<engine::CanvasGroup>();
             t->tweenType = Kind::CanvasGroupAlpha;
             t->startAlpha = 0.0f;
             t->showTargetAlpha = 1.0f;
             t->hideAlpha = 0.5f;
         },
         [](GameObject* go) { return V(go->GetComponent<engine::CanvasGroup>()->GetAlpha()); }, V(0.0f), V(1.0f),
         V(0.5f)},
        {"fill amount",
         [](GameObject* go, WTween* t) {
             go->AddComponent<engine::Image>();
             t->tweenType = Kind::FillAmount;
             t->startFillAmont = 0.0f;
             t->showTargetFillAmont = 0.8f;
             t->hideFillAmont = 0.2f;
         },
         [](GameObject* go) { return V(go->GetComponent<engine::Image>()->GetFillAmount()); }, V(0.0f), V(0.8f),
         V(0.2f)},
        {"gradient",
         [blackToWhite](GameObject* go, WTween* t) {
             go->AddComponent<engine::Image>();
             t->tweenType = Kind::uiColorGradient;
             t->colorGradient = blackToWhite;
             t->showStartColorGradient = 0.25f;
             t->showTargetColorGradient = 0.75f;
             t->hideColorGradient = 0.5f;
         },
         [](GameObject* go) { return V(go->GetComponent<engine::Image>()->GetColor().r); }, V(0.25f), V(0.75f),
         V(0.5f)},
    };
}

TEST_F(WidgetTweenTest, EachKindStartsAtItsPresetMovesToTargetAndHidesFromTarget)
{
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        GameObject* go = nullptr;
        WTween* tween = MakeTween(c.name, Kind::uiScale, &go);
        c.setup(go, tween);

        tween->Show();
        ExpectNear(c.read(go), c.start, "show jumps to the show-start preset at once");
        EXPECT_TRUE(tween->isShow);
        EXPECT_FALSE(tween->isHide);
        EXPECT_TRUE(tween->isTweening);
        // The show lasts one second, so 0.5 s is its midpoint: in the size row, (10, 10) to (200,
        // 100) gives (105, 55).
        Step(1, 0.5);
        ExpectNear(c.read(go), (c.start + c.target) * 0.5f, "linear half way");
        Step(1, 0.5);
        ExpectNear(c.read(go), c.target, "show ends at the show-target preset");
        EXPECT_FALSE(tween->isTweening);

        // Disturb the value: the hide starts from the show-target values again.
        tween->Hide();
        ExpectNear(c.read(go), c.target, "hide jumps to the show-target preset");
        EXPECT_FALSE(tween->isShow);
        EXPECT_TRUE(tween->isHide);
        Step(2, 0.5);
        ExpectNear(c.read(go), c.hide, "hide ends at the hide preset");
        EXPECT_FALSE(tween->isTweening);
    }
}

TEST_F(WidgetTweenTest, AKindLackingWhatItDrivesStillSetsFlagsRootMessageAndEventButStartsNothing)
{
    // This object has no CanvasGroup to fade, and the raw value 9 must be treated the same way:
    // the play goes through without an animation.
    for (Kind kind : {Kind::CanvasGroupAlpha, static_cast<Kind>(9)}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GameObject* go = nullptr;
        WTween* tween = MakeTween("bare", kind, &go);
        auto* probe = go->AddComponent<MessageProbe>();
        GameObject* root = GameObject::Create("root");
        root->SetActive(false);
        tween->rootTarget = root;
        tween->isTweening = true;  // keeps its value: no animation is started
        int starts = 0, overs = 0;
        tween->TweenStartEvent.AddListener([&] { ++starts; });
        tween->TweenOverEvent.AddListener([&] { ++overs; });

        tween->Show();
        EXPECT_TRUE(root->ActiveSelf());
        EXPECT_TRUE(tween->isShow);
        EXPECT_TRUE(tween->isTweening);
        EXPECT_FALSE(tween->waitForDestroyTweener.IsActive());
        // Two seconds is twice the show time, so end steps would have run by now if an animation
        // had been started.
        Step(4, 0.5);
        EXPECT_EQ(probe->Count("ZORELUIShow"), 1);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(overs, 0) << "no animation, so no end steps";
        EXPECT_TRUE(root->ActiveSelf()) << "the root state is applied only by end steps and jumps";
    }
}

TEST_F(WidgetTweenTest, AShowDelayHoldsTheStartValueAndTheStartEventWaitsOnRealTime)
{
    struct Case {
        const char* name;
        bool ignoreTimeScale;
        float timeScale;
        bool movesAfterDelay;
    };
    // Two clocks are compared here. TweenStartEvent counts real time in all three cases, whereas
    // the ZORELUIShow message and the motion follow ignoreTimeScale. In the third case the event
    // therefore fires, but no message is sent and the scale stays at 0.
    for (const Case& c : {Case{"unscaled at scale 1", true, 1.0f, true}, Case{"unscaled at scale 0", true, 0.0f, true},
                          Case{"scaled at scale 0", false, 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        GameObject* go = nullptr;
        WTween* tween = MakeTween(c.name, Kind::uiScale, &go);
        auto* probe = go->AddComponent<MessageProbe>();
        tween->ignoreTimeScale = c.ignoreTimeScale;
        tween->showDelayTime = 1.0f;
        int starts = 0;
        tween->TweenStartEvent.AddListener([&] { ++starts; });
        go->GetTransform()->SetLocalScale(Vector3(5, 5, 5));

        tween->Show();
        EXPECT_NEAR(ScaleX(tween), 0.0f, kEps) << "the show-start value applies at once";
        Step(1, 0.5);
        EXPECT_NEAR(ScaleX(tween), 0.0f, kEps) << "held during the delay";
        EXPECT_EQ(starts, 0);
        EXPECT_EQ(probe->Count("ZORELUIShow"), 0);
        Step(1, 0.5);
        EXPECT_EQ(starts, 1) << "the start event always waits on real time";
        EXPECT_EQ(probe->Count("ZORELUIShow"), c.movesAfterDelay ? 1 : 0);
        Step(2, 0.5);
        EXPECT_NEAR(ScaleX(tween), c.movesAfterDelay ? 1.0f : 0.0f, kEps);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(WidgetTweenTest, AHideStartsFromTheCurrentValueWithoutHideFromTargetAndAddsItsPresetWhenRelative)
{
    struct Case {
        const char* name;
        bool fromTarget;
        bool relative;
        float halfWay, end;
    };
    // The value stands at 4 when the hide begins; show target 1, hide preset 2.
    for (const Case& c : {Case{"from target", true, false, 1.5f, 2.0f}, Case{"from current", false, false, 3.0f, 2.0f},
                          Case{"relative", true, true, 5.0f, 6.0f}}) {
        SCOPED_TRACE(c.name);
        WTween* tween = MakeTween(c.name);
        tween->isHideFromTarget = c.fromTarget;
        tween->isRelated = c.relative;
        tween->GetTransform()->SetLocalScale(Vector3(4, 4, 4));
        tween->Hide();
        Step(1, 0.5);
        // From target, the scale runs from 1 to 2 and passes 1.5. From the current value it runs
        // from 4 to 2 and passes 3. Relative runs from 4 to 4 + 2 = 6 and passes 5, so isRelated
        // wins over the jump to the show target although isHideFromTarget is set too.
        EXPECT_NEAR(ScaleX(tween), c.halfWay, kEps);
        Step(1, 0.5);
        EXPECT_NEAR(ScaleX(tween), c.end, kEps);
    }
}

// ------------------------------------------------------------------------------------------------
// Plays never stop a running animation; jumps do, without end steps.

TEST_F(WidgetTweenTest, AShowDuringAHideLeavesTheHideRunningAndItsEndRunsWithTheShownFlags)
{
    WTween* tween = MakeTween("panel");
    WTween* next = MakeTween("next");
    tween->useTweenOverCall = true;
    tween->ShowOverNextIDToPlayer = "next";
    int callbacks = 0, overs = 0;
    tween->TweenOverEvent.AddListener([&] { ++overs; });

    // Counted from this call, the hide runs from 0 to 1.0 s and the show from 0.5 to 1.5 s, so two
    // separate ends arrive and each runs its own end steps.
    tween->Hide();
    tween->OverCallBack = [&] { ++callbacks; };
    Step(1, 0.5);
    tween->Show();  // both animations now drive the scale
    EXPECT_TRUE(engine::Tweens::IsTweening(tween->GetTransform()));
    Step(1, 0.5);  // the hide ends
    EXPECT_EQ(callbacks, 1) << "the callback set for the hide runs at the end of the hide";
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(next->isShow) << "the end reads the flags as they stand: the show chain runs";
    EXPECT_FALSE(tween->isTweening) << "cleared by the first end although the show still runs";
    Step(1, 0.5);
    EXPECT_EQ(overs, 2) << "the show's own end follows";
    // The callback was taken out when it ran, so the second end finds nothing to call.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(WidgetTweenTest, SetHideDuringAHideStopsItFiresTheOverEventOnceAndKeepsThePendingCallback)
{
    WTween* tween = MakeTween("panel");
    int callbacks = 0, overs = 0;
    tween->TweenOverEvent.AddListener([&] { ++overs; });
    tween->Hide();
    tween->OverCallBack = [&] { ++callbacks; };
    Step(1, 0.5);

    // The hide is half done, at 1.5 between 1 and 2, so a reading of 2 right after this call comes
    // from the jump.
    tween->SetHide();
    EXPECT_NEAR(ScaleX(tween), 2.0f, kEps);
    EXPECT_FALSE(tween->isTweening);
    EXPECT_FALSE(engine::Tweens::IsTweening(tween->GetTransform()));
    Step(4, 0.5);
    EXPECT_EQ(overs, 1) << "once, from SetHide";
    EXPECT_EQ(callbacks, 0) << "a stopped animation runs no end steps";
    // A jump leaves OverCallBack in place. A caller that no longer wants it has to drop it before
    // the next play, whose end would run it.
    EXPECT_TRUE(static_cast<bool>(tween->OverCallBack));

    tween->Show();
    Step(2, 0.5);
    EXPECT_EQ(callbacks, 1) << "the pending callback runs at the end of the next animation";
}

TEST_F(WidgetTweenTest, JumpsSetFlagsEventsValuesAndRootState)
{
    struct Case {
        const char* name;
        void (WTween::*jump)();
        bool isShow, isHide;
        int starts, overs;
        float scale;
        bool rootActive;
    };
    // SetShow goes back to the state before a show: scale 0, flagged as hidden, root off, with the
    // start event fired. SetTarget gives the finished show at scale 1 and fires neither event.
    // SetHide gives the finished hide at scale 2 and fires the over event.
    for (const Case& c : {Case{"SetShow", &WTween::SetShow, false, true, 1, 0, 0.0f, false},
                          Case{"SetTarget", &WTween::SetTarget, true, false, 0, 0, 1.0f, true},
                          Case{"SetHide", &WTween::SetHide, false, true, 0, 1, 2.0f, false}}) {
        SCOPED_TRACE(c.name);
        WTween* tween = MakeTween(c.name);
        GameObject* root = GameObject::Create("root");
        tween->rootTarget = root;
        int starts = 0, overs = 0;
        tween->TweenStartEvent.AddListener([&] { ++starts; });
        tween->TweenOverEvent.AddListener([&] { ++overs; });
        tween->Show();
        Step(1, 0.25);
        // The count restarts so that the start event of the Show above is left out and only the
        // jump is counted.
        starts = 0;

        (tween->*c.jump)();
        EXPECT_EQ(tween->isShow, c.isShow);
        EXPECT_EQ(tween->isHide, c.isHide);
        EXPECT_FALSE(tween->isTweening);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(overs, c.overs);
        EXPECT_NEAR(ScaleX(tween), c.scale, kEps);
        EXPECT_EQ(root->ActiveSelf(), c.rootActive);
        // These 1.5 s outlast the 0.75 s the show had left, so a surviving animation would have
        // moved the scale and run its end steps.
        Step(6, 0.25);
        EXPECT_NEAR(ScaleX(tween), c.scale, kEps) << "the show was stopped";
        EXPECT_EQ(overs, c.overs) << "and ran no end steps";
    }
}

TEST_F(WidgetTweenTest, TheRootIsSetFromTheStoredFlagsAtCreationAndShowsDuringAHide)
{
    GameObject* root = GameObject::Create("root");
    GameObject* holder = tween_test::MakeUiObject("holder");
    // While the object is off, the component's creation hook does not run, which leaves time to
    // set isHide and rootTarget before the hook reads them.
    holder->SetActive(false);
    auto* tween = holder->AddComponent<WTween>();
    tween->tweenType = Kind::uiScale;
    tween->hideTime = 1.0f;
    tween->isHide = true;
    tween->rootTarget = root;
    holder->SetActive(true);  // creation hook: a component stored as hidden hides its root
    EXPECT_FALSE(root->ActiveSelf());

    // Hide plays even though isHide is already set; passing over tweens already in the wanted
    // state is left to the by-name calls.
    tween->Hide();
    EXPECT_TRUE(root->ActiveSelf()) << "a hidden root shows during its hide";
    Step(3, 0.5);
    EXPECT_FALSE(root->ActiveSelf()) << "and takes hideActive at the end";
}

// ------------------------------------------------------------------------------------------------
// The end callback, re-showing during a hide, destroying mid-animation.

TEST_F(WidgetTweenTest, TheEndCallbackIsReadAtTheEndAndACallbackMaySetTheNextOne)
{
    WTween* tween = MakeTween("panel");
    std::vector<std::string> ran;
    tween->Hide();
    tween->OverCallBack = [&] { ran.push_back("early"); };
    // OverCallBack is a single slot, so this assignment replaces the one above. The end has to
    // take the function out of the slot before calling it: emptying the slot afterwards would wipe
    // the callback assigned from inside, and assigning over a function while it runs would destroy
    // it.
    tween->OverCallBack = [&, tween] {
        ran.push_back("first");
        tween->OverCallBack = [&] { ran.push_back("second"); };
    };
    Step(2, 0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"})) << "the callback standing at the end runs";
    ASSERT_TRUE(static_cast<bool>(tween->OverCallBack)) << "the one it set survives its own run";

    tween->Show();
    Step(2, 0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(static_cast<bool>(tween->OverCallBack));
}

TEST_F(WidgetTweenTest, ClearPendingHideKeepsAWidgetShownAgainDuringItsHideActive)
{
    // A pooled widget: the stack deactivates it when its hide ends, then pushes it again at once.
    struct Case {
        const char* name;
        bool clearFirst;
        bool jump;  // re-shown without animation
        bool activeAfter;
    };
    // Counted from the Hide call, the hide is due to end at 0.25 + 1.0 = 1.25 s and the new show,
    // started at 0.125 s, at 1.125 s. If the callback is left in place, the first end to arrive
    // runs it and switches the object off.
    for (const Case& c :
         {Case{"show alone: the hide still ends it", false, false, false}, Case{"clear, then show", true, false, true},
          Case{"clear, then jump to target", true, true, true}}) {
        SCOPED_TRACE(c.name);
        GameObject* go = nullptr;
        WTween* tween = MakeTween(c.name, Kind::uiScale, &go);
        auto* probe = go->AddComponent<MessageProbe>();
        tween->hideDelayTime = 0.25f;
        tween->OverCallBack = [go] { go->SetActive(false); };
        tween->Hide();
        // Still inside the 0.25 s hide delay, so the hide message is waiting to be sent.
        Step(1, 0.125);

        // This must remove the callback as well as the hide animation and its waiting message,
        // because the end of the new show would otherwise run that callback.
        if (c.clearFirst) tween->ClearPendingHide();
        if (c.jump)
            tween->SetTarget();
        else
            tween->Show();
        Step(12, 0.25);

        EXPECT_EQ(go->ActiveSelf(), c.activeAfter);
        if (c.clearFirst) {
            EXPECT_NEAR(ScaleX(tween), 1.0f, kEps) << "the show's end value stands; the hide no longer runs";
            EXPECT_EQ(probe->Count("ZORELUIHide"), 0) << "the stopped hide sends no late message";
            EXPECT_FALSE(tween->isTweening);
            EXPECT_TRUE(tween->isShow);
        }
    }
}

TEST_F(WidgetTweenTest, DestroyingTheComponentStopsEveryAnimationAndDelayedCallItStarted)
{
    GameObject* go = nullptr;
    WTween* tween = MakeTween("panel", Kind::uiScale, &go);
    auto* probe = go->AddComponent<MessageProbe>();
    WTween* next = MakeTween("next");
    tween->useTweenOverCall = true;
    tween->ShowOverNextIDToPlayer = "next";
    tween->HideOverNextIDToPlayer = "next";
    tween->showTime = 2.0f;
    tween->hideDelayTime = 0.5f;

    // The show would run from 0 to 2.0 s. The hide, called at 0.25 s, has its message due at 0.75
    // s and its end at 1.75 s. The destroy at 0.5 s finds all of these pending, so a component
    // that kept track of its newest animation alone would let the show run on.
    tween->Show();  // the earlier of two overlapping animations
    Step(1, 0.25);
    tween->Hide();  // the last one, and a pending hide message
    Step(1, 0.25);
    const Vector3 scaleAtDestroy = go->GetTransform()->GetLocalScale();
    // Just the component is destroyed, so the object's transform and probe can still be read
    // afterwards.
    engine::Destroy(tween);
    Step(12, 0.25);

    EXPECT_FALSE(engine::Tweens::IsTweening(go->GetTransform())) << "no animation of the component survives it";
    EXPECT_NEAR(go->GetTransform()->GetLocalScale().x, scaleAtDestroy.x, 0.3f) << "the value stopped moving";
    EXPECT_NE(go->GetTransform()->GetLocalScale().x, 1.0f) << "the earlier show did not run on to its end";
    EXPECT_EQ(probe->Count("ZORELUIHide"), 0) << "its pending message died with it";
    EXPECT_FALSE(next->isShow) << "no end step chained on from a destroyed component";
}

TEST_F(WidgetTweenTest, TheNameWalkSurvivesADisableDuringTheWalkAndVisitsComponentsThatRegisterDuringIt)
{
    // First, second and third share a name. Jumping the second switches the first's object off (the
    // second's root state); the registry shrinks below the walk, which used to step past the third.
    GameObject* firstObject = nullptr;
    WTween* first = MakeTween("group", Kind::uiScale, &firstObject);
    WTween* second = MakeTween("group");
    WTween* third = MakeTween("group");
    // Jumping second to its target applies its showActive to this root. As that is false, first's
    // object goes off, which takes first out of the registry.
    second->rootTarget = firstObject;
    second->showActive = false;

    // Counting positions within the group, third moves from 2 to 1 when first drops out while the
    // walk stands at 1. A plain index would then step to 2 and miss it, so the walk has to allow
    // for entries that leave.
    WTween::SetTweenTarget("group");
    EXPECT_TRUE(first->isShow) << "visited before it was switched off";
    EXPECT_FALSE(firstObject->ActiveSelf());
    EXPECT_TRUE(second->isShow);
    EXPECT_TRUE(third->isShow) << "not skipped";

    // A component switched off before its turn is passed over.
    WTween* early = MakeTween("group2");
    GameObject* lateObject = nullptr;
    WTween* late = MakeTween("group2", Kind::uiScale, &lateObject);
    // early was created first and is visited first, so its jump switches late's object off before
    // late is reached.
    early->rootTarget = lateObject;
    early->showActive = false;
    WTween::SetTweenTarget("group2");
    EXPECT_FALSE(late->isShow);

    // A root switched on by an earlier play holds another component of the name: it registers during
    // the walk and is played by the same call.
    WTween* opener = MakeTween("open");
    GameObject* panel = tween_test::MakeUiObject("panel");
    panel->SetActive(false);
    auto* inner = panel->AddComponent<WTween>();
    inner->tweenName = "open";
    inner->tweenType = Kind::uiScale;
    opener->rootTarget = panel;
    WTween::ShowTween("open", true);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(inner->isShow);
    EXPECT_TRUE(inner->isTweening);
}

TEST_F(WidgetTweenTest, ByNameOperationsMatchExactNamesInTheRegistryAndIgnoreEmptyNames)
{
    WTween* a = MakeTween("Pause");
    WTween* b = MakeTween("Pause");
    WTween* other = MakeTween("pause");
    GameObject* hiddenObject = nullptr;
    WTween* inactive = MakeTween("Pause", Kind::uiScale, &hiddenObject);
    hiddenObject->SetActive(false);
    WTween* unnamed = MakeTween("");

    WTween::ShowTween("", true);
    EXPECT_FALSE(unnamed->isShow) << "an empty name does nothing";
    EXPECT_FALSE(WTween::GetIsTweening(""));

    // The second argument decides about tweens already in the wanted state: true plays them again,
    // false passes over them.
    WTween::ShowTween("Pause", true);
    EXPECT_TRUE(a->isShow && b->isShow);
    EXPECT_FALSE(other->isShow) << "case-sensitive";
    EXPECT_FALSE(inactive->isShow) << "a component on an inactive object is not registered";
    EXPECT_TRUE(WTween::GetIsTweening("Pause"));
    EXPECT_FALSE(WTween::GetIsTweening("pause"));

    Step(1, 0.5);
    WTween::ShowTween("Pause", false);  // already shown: passed over, the animation runs on
    Step(1, 0.5);
    // Had the second call restarted the show at half way, the tween would now stand at scale 0.5
    // and still be running.
    EXPECT_FALSE(WTween::GetIsTweening("Pause"));
    EXPECT_NEAR(ScaleX(a), 1.0f, kEps);
    WTween::ShowTween("Pause", true);  // played again from the start
    EXPECT_NEAR(ScaleX(a), 0.0f, kEps);
    EXPECT_TRUE(WTween::GetIsTweening("Pause"));
    // Finishes this show first, since a hide would not stop it and both would then drive the
    // scale.
    Step(2, 0.5);

    WTween::HideTween("Pause", false);
    WTween::HideTween("Pause", false);  // the second call passes over the hidden ones
    Step(2, 0.5);
    EXPECT_NEAR(ScaleX(b), 2.0f, kEps);
}

TEST_F(WidgetTweenTest, AnEndChainsToTheNextNameAtOnceOrAfterItsDelay)
{
    struct Case {
        const char* name;
        bool afterShow;
        float delay;
        bool nextIsShown;  // the next name is shown (true) or hidden
    };
    for (const Case& c :
         {Case{"show, at once, shows", true, 0.0f, true}, Case{"show, delayed, hides", true, 0.5f, false},
          Case{"hide, at once, hides", false, 0.0f, false}, Case{"hide, delayed, shows", false, 0.5f, true}}) {
        SCOPED_TRACE(c.name);
        // Tweens from earlier cases are still registered, so the case name goes into both tween
        // names and a chain reaches only its own partner.
        WTween* tween = MakeTween(std::string("first ") + c.name);
        WTween* next = MakeTween(std::string("next ") + c.name);
        tween->useTweenOverCall = true;
        if (c.afterShow) {
            tween->ShowOverNextIDToPlayer = next->tweenName;
            tween->ShowOverNextIDToPlayerDelay = c.delay;
            // This flag chooses what the next tween does, independent of the direction that just
            // ended: the end of a show may hide the next one.
            tween->showOverIsUseShow = c.nextIsShown;
            tween->Show();
        } else {
            tween->HideOverNextIDToPlayer = next->tweenName;
            tween->HideOverNextIDToPlayerDelay = c.delay;
            tween->HideOverIsUseShow = c.nextIsShown;
            tween->Hide();
        }
        // The first tween is half done at 0.5 s and ends at 1.0 s. A chain without delay must have
        // played the next tween by then, while a delay of 0.5 s holds it back until 1.5 s, where
        // the last step checks both kinds.
        Step(1, 0.5);
        EXPECT_FALSE(next->isShow || next->isHide);
        Step(1, 0.5);  // the first ends
        EXPECT_EQ(next->isShow || next->isHide, c.delay == 0.0f);
        Step(1, 0.5);
        EXPECT_EQ(next->isShow, c.nextIsShown);
        EXPECT_EQ(next->isHide, !c.nextIsShown);
    }
}

TEST_F(WidgetTweenTest, EndlessLoopsNeverEndAndAutoPlayWithThisIdPlaysTwice)
{
    WTween* endless = MakeTween("endless");
    // With -1 the show loops without end, so the ten seconds stepped below reach no end steps: the
    // callback stays unused and isTweening stays set.
    endless->showLoopTime = -1;
    int endlessCallbacks = 0;
    endless->Show();
    endless->OverCallBack = [&] { ++endlessCallbacks; };
    Step(20, 0.5);
    EXPECT_EQ(endlessCallbacks, 0);
    EXPECT_TRUE(endless->isTweening);

    WTween* twice = MakeTween("twice");
    // Each of the two switches starts a play of its own. Neither play stops the other, so two ends
    // arrive and the over event counts 2. Setting them after AddComponent is early enough because
    // Start waits for the first frame.
    twice->autoPlay = true;
    twice->autoPlayThisID = true;
    int overs = 0;
    twice->TweenOverEvent.AddListener([&] { ++overs; });
    Step(1, 0.5);  // first frame: Start plays both
    // With the first frame this makes 1.5 s, enough for a one-second show whether or not that
    // first frame counts towards it.
    Step(2, 0.5);
    EXPECT_EQ(overs, 2);
}

}  // namespace
