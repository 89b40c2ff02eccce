/*
 * Tests the game's small UI animation components: sprite sequences, text reveal, colour, rectangle
 * and button tweens, and the scrolling texture offset. A test usually builds an object, configures
 * the component while the object is inactive, steps the engine by a fixed frame length and
 * compares the visible state with values worked out by hand. Several tests freeze the game first,
 * to show that the animation runs on unscaled time. The sprite sequence tests share one fixture,
 * whose two counters are raised by callbacks hooked into the sequence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Gradient.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/ui/AnchorPositionAnimation.h"
#include "game/ui/ButtonScaleTween.h"
#include "game/ui/ColorAniamtion.h"
#include "game/ui/RotationAnimation.h"
#include "game/ui/ScaleAnimation.h"
#include "game/ui/TextAnimation.h"
#include "game/ui/UiAnimation.h"
#include "game/ui/UvAnimation.h"
#include "tests/game/ui/ControlsTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Image;
using engine::Time;
using engine::Vector3;
using namespace controls_test;

namespace {

// Frames of this length make the sums exact: with fSep 0.05 a sequence advances every second frame.
constexpr double kDt = 0.03125;

/// Answers "Ping" (for the by-name request of InvokeRealTime).
class PingProbe : public engine::Behaviour {
public:
    int pings = 0;
    void Ping() { ++pings; }
    // Binds the string "Ping" to the method. The frozen-game test asks for it by that string, so
    // the two spellings must stay the same.
    static void Reflect(engine::TypeBuilder<PingProbe>& t) { t.Method("Ping", &PingProbe::Ping); }
};

// Google Test builds a new fixture for each test, so the counters start at zero there. A test that
// plays several sequences in one body has to reset them itself.
class AnimationComponentsTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<PingProbe, engine::Behaviour>("ControlsTest.PingProbe");
    }

    /// A three-frame sequence that counts its passes (frame 0 shown) and its stops.
    UiAnimation* MakeSequence(int loop, bool autoPlay = true, int frames = 3)
    {
        GameObject* go = MakeUi("Movie");
        go->AddComponent<Image>();
        auto* movie = AddConfigured<UiAnimation>(go, [&](UiAnimation& m) {
            for (int i = 0; i < frames; ++i) m.lSprites.push_back(MakeSprite("f" + std::to_string(i)));
            m.loop = loop;
            m.aotoPlay = autoPlay;
        });
        // Event index 0 fires when frame 0 is shown, which happens once per pass. This callback
        // and the next capture the fixture, so they must not run after it is gone.
        movie->RegistMovieEvent(0, [this] { ++passes; });
        movie->finishAction = [this] { ++stops; };
        return movie;
    }

    void Frames(int n) { Step(n, kDt); }

    int passes = 0;
    int stops = 0;
};

TEST_F(AnimationComponentsTest, SequencePlaysLoopPlusOnePassesThenStopsWithTheImageOff)
{
    struct Case {
        int loop;
        int passes;
    };
    // A loop value of n means n repeats after the first pass, so 2 gives three passes.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}}) {
        passes = stops = 0;
        UiAnimation* movie = MakeSequence(c.loop);
        // Far more than needed: the longest case takes 3 passes x 3 sprites x 2 frames = 18
        // frames. The surplus also shows that a stopped sequence does not start again or report a
        // second stop.
        Frames(200);
        EXPECT_EQ(passes, c.passes) << "loop " << c.loop;
        EXPECT_EQ(stops, 1) << "loop " << c.loop;
        EXPECT_FALSE(movie->doPlay);
        EXPECT_FALSE(movie->shower->IsEnabled()) << "hideWhenStop switches the image off";
        EXPECT_EQ(movie->_loop, c.loop) << "a stop restores the repeats";
        engine::DestroyImmediate(movie->GetGameObject());
    }
}

TEST_F(AnimationComponentsTest, FrameAdvancesOnlyOnceTheGatheredTimePassesTheFrameTime)
{
    UiAnimation* movie = MakeSequence(0);
    // Both 0.0625 and the frame length are exact in binary, so the sum after two frames is truly
    // equal to fSep. The third frame brings it to 0.09375, which is past it.
    movie->fSep = 0.0625f;  // two frames gather exactly this much
    Frames(2);
    EXPECT_EQ(movie->curFrame, 0) << "equal to fSep does not advance";
    Frames(1);
    EXPECT_EQ(movie->curFrame, 1);
    EXPECT_EQ(movie->shower->GetSprite(), movie->lSprites[1]);
}

TEST_F(AnimationComponentsTest, FrozenGameStillAdvancesOnUnscaledTime)
{
    FreezeGame();
    // The freeze takes effect from the next frame, so one frame is spent before the scale is
    // checked and the sequence is created.
    Frames(1);
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    UiAnimation* movie = MakeSequence(1);
    Frames(13);  // Start + 12 advances of two frames: six frames of two passes
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(stops, 1);

    // The real-time request by name runs while frozen too; a delay of 0 asks at once.
    auto* probe = movie->GetGameObject()->AddComponent<PingProbe>();
    movie->InvokeRealTime("Ping", 0.0f);
    EXPECT_EQ(probe->pings, 1);
    movie->InvokeRealTime("Ping", 0.25f);
    // The delay of 0.25 s is 8 frames long. After 7 frames 0.21875 s have gone by and nothing may
    // run yet; after 9 it is 0.28125 s. The exact boundary frame is left untested.
    Frames(7);
    EXPECT_EQ(probe->pings, 1);
    Frames(2);
    EXPECT_EQ(probe->pings, 2);
}

TEST_F(AnimationComponentsTest, RestartAfterANaturalStopUsesUpOneRepeatAndKeepsTheFinishCallback)
{
    UiAnimation* movie = MakeSequence(1, /*autoPlay=*/false);
    int backs = 0;
    movie->PlayOnce([&] { ++backs; }, /*finishShow=*/false);
    Frames(200);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(movie->shower->IsEnabled());
    EXPECT_EQ(movie->curFrame, 3) << "the frame index stays past the end";

    // The index still stands at 3, past the last sprite, so the restart first wraps round and
    // takes the single repeat that the stop had restored. That leaves one pass instead of the two
    // that loop 1 gives from a fresh start.
    movie->StartPlay();
    EXPECT_TRUE(movie->shower->IsEnabled());
    Frames(200);
    EXPECT_EQ(passes, 3) << "one more pass only: the restart itself used up a repeat";
    EXPECT_EQ(backs, 2) << "the finish callback is kept and runs at every stop";
}

TEST_F(AnimationComponentsTest, FinishShowKeepsTheLastFrameAndMovieEventsRunPerRegistration)
{
    UiAnimation* movie = MakeSequence(0, /*autoPlay=*/false);
    int lastFrame = 0;
    // Kept in a variable because the same delegate is handed to UnregistMovieEvent later, which
    // takes off one registration per call.
    UiAnimation::delegateMovieEvent onLast = [&] { ++lastFrame; };
    movie->RegistMovieEvent(2, onLast);
    movie->RegistMovieEvent(2, onLast);
    movie->PlayOnce(nullptr, /*finishShow=*/true);
    Frames(200);
    EXPECT_EQ(lastFrame, 2) << "registered twice, runs twice";
    EXPECT_TRUE(movie->shower->IsEnabled());
    EXPECT_EQ(movie->shower->GetSprite(), movie->lSprites[2]);

    movie->UnregistMovieEvent(2, onLast);
    movie->UnregistMovieEvent(7, onLast);  // no list: nothing
    movie->PlayOnce(nullptr, true);
    Frames(200);
    // Two calls came from the first play and one from the second, since a single registration is
    // left.
    EXPECT_EQ(lastFrame, 3) << "one registration removed";
}

TEST_F(AnimationComponentsTest, EmptySequenceStopsWithoutShowingAnything)
{
    UiAnimation* movie = MakeSequence(1, /*autoPlay=*/false, /*frames=*/0);
    movie->StartPlay();
    Frames(20);
    EXPECT_FALSE(movie->doPlay);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(movie->shower->GetSprite(), nullptr);
}

TEST_F(AnimationComponentsTest, PlayOnceWithSelfDestructionGoesAfterItsLengthInRealTime)
{
    FreezeGame();
    UiAnimation* movie = MakeSequence(0, /*autoPlay=*/false);  // 3 x 0.05 s
    // The reference tests false once the object is destroyed. The raw movie pointer must not be
    // used after that point.
    engine::Ref<GameObject> object(movie->GetGameObject());
    movie->PlayOnce();
    EXPECT_EQ(movie->loop, 1);
    // The sequence lasts 0.15 s, so the object must still exist at 0.125 s and be gone at 0.1875
    // s.
    Frames(4);  // 0.125 s
    EXPECT_TRUE(object);
    Frames(2);  // 0.1875 s
    EXPECT_FALSE(object);
}

TEST_F(AnimationComponentsTest, TextRevealShowsTheWholeTextFromHalfwayThroughEachPassWhileFrozen)
{
    FreezeGame();
    GameObject* go = MakeUi("Tip");
    auto* text = go->AddComponent<engine::Text>();
    AddConfigured<TextAnimation>(go, [&](TextAnimation& a) {
        a.item = text;
        a.tipInfo = "Hello";
        a.startValue = 0.0f;
        a.endValue = 10.0f;
        a.duration = 1.0f;
    });
    struct Case {
        int frames;  // cumulative frames of 0.125 s
        const char* shown;
    };
    int done = 0;
    // The value climbs from 0 to 10 in one second and its whole part is the number of letters
    // shown. One frame gives 1.25, so "H"; four give 5, the full word; seven give 8.75, more than
    // the word has. Ten frames are 1.25 s, so the second pass stands at 2.5 and shows "He".
    for (Case c : {Case{1, "H"}, Case{2, "He"}, Case{4, "Hello"}, Case{7, "Hello"}, Case{10, "He"}}) {
        Step(c.frames - done, 0.125);
        done = c.frames;
        EXPECT_EQ(text->GetText(), c.shown) << "after " << c.frames << " frames";
    }
}

TEST_F(AnimationComponentsTest, ColourFollowsTheGradientAndStartTweenRestartsFromTheStart)
{
    GameObject* go = MakeUi("Face");
    auto* image = go->AddComponent<Image>();
    auto* colour = AddConfigured<ColorAniamtion>(go, [&](ColorAniamtion& a) {
        a.item = image;
        a.startValue = 0.0f;
        a.endValue = 1.0f;
        // Black to white makes the red channel equal to the tween value, so the checks below can
        // read progress straight from it.
        a.colorGradient.SetKeys({{engine::Color(0, 0, 0, 1), 0.0f}, {engine::Color(1, 1, 1, 1), 1.0f}}, {});
    });
    Step(2, 0.25);
    EXPECT_NEAR(image->GetColor().r, 0.5f, 1e-4);
    colour->StartTween();
    EXPECT_NEAR(image->GetColor().r, 0.0f, 1e-6) << "the start value is applied at once";
    Step(1, 0.25);
    EXPECT_NEAR(image->GetColor().r, 0.25f, 1e-4);
    colour->EndTween();
    Step(2, 0.25);
    EXPECT_NEAR(image->GetColor().r, 0.25f, 1e-4) << "ending leaves the colour where it is";
}

TEST_F(AnimationComponentsTest, RectangleValueStartsAtOnceRunsOnUnscaledTimeAndHoldsWhereEnded)
{
    FreezeGame();
    struct Case {
        const char* name;
        std::function<void(GameObject*, const Vector3&, const Vector3&)> add;
        std::function<Vector3(engine::RectTransform*)> read;
    };
    // Builds the add function for one component type. The type travels in an empty
    // std::type_identity value, because the three components are used here only through fields of
    // the same name.
    auto adder = [](auto tag) {
        using T = typename decltype(tag)::type;
        return [](GameObject* go, const Vector3& from, const Vector3& to) {
            AddConfigured<T>(go, [&](T& a) {
                a.item = RectOf(go);
                a.startValue = from;
                a.endValue = to;
                a.loopCount = 1;
            });
        };
    };
    const Case cases[] = {
        {"AnchorPositionAnimation", adder(std::type_identity<AnchorPositionAnimation>{}),
         [](engine::RectTransform* r) { return r->GetAnchoredPosition3D(); }},
        {"ScaleAnimation", adder(std::type_identity<ScaleAnimation>{}),
         [](engine::RectTransform* r) { return r->GetLocalScale(); }},
        {"RotationAnimation", adder(std::type_identity<RotationAnimation>{}),
         [](engine::RectTransform* r) { return r->GetLocalEulerAngles(); }},
    };
    for (const Case& c : cases) {
        GameObject* go = MakeUi(c.name);
        engine::RectTransform* rect = RectOf(go);
        c.add(go, Vector3(0, 0, 20), Vector3(0, 0, 60));
        // A frame of zero length lets the component start without moving the tween on.
        Step(1, 0.0);
        EXPECT_NEAR(c.read(rect).z, 20.0f, 1e-3) << c.name << ": the start value is applied at once";
        // Half of the one-second run gives 20 + 0.5 x 40 = 40.
        Step(2, 0.25);
        EXPECT_NEAR(c.read(rect).z, 40.0f, 1e-2) << c.name << ": halfway after 0.5 s of unscaled time";
        // Sent by name, since the table keeps no typed pointer to the component.
        go->SendMessage("EndTween");
        Step(2, 0.25);
        EXPECT_NEAR(c.read(rect).z, 40.0f, 1e-2) << c.name << ": ending leaves the value where it is";
    }
}

TEST_F(AnimationComponentsTest, ButtonSwellsWhilePressedAndReturnsToTheFixedScaleOnExitAndRelease)
{
    FreezeGame();
    GameObject* go = MakeUi("Button");
    // A starting scale other than 1 tells a return to the fixed scale apart from a return to the
    // scale the button had.
    go->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    auto* swell = go->AddComponent<ButtonScaleTween>();
    engine::PointerEventData press;
    swell->OnPointerDown(press);
    Step(4, 0.125);
    EXPECT_NEAR(go->GetTransform()->GetLocalScale().x, 1.1f, 1e-4) << "runs on unscaled time";
    swell->OnPointerExit(press);
    Step(4, 0.125);
    EXPECT_NEAR(go->GetTransform()->GetLocalScale().x, 1.0f, 1e-4) << "oldScale is (1, 1, 1), not the scale it had";
    // The exit has already brought the scale back, so the release must leave it at 1.
    swell->OnPointerUp(press);
    Step(4, 0.125);
    EXPECT_NEAR(go->GetTransform()->GetLocalScale().x, 1.0f, 1e-4);
}

TEST_F(AnimationComponentsTest, UvStepLandingOnOneIsAppliedAndOnePassingItResetsWithoutMoving)
{
    GameObject* go = GameObject::Create("Belt");
    go->SetActive(false);  // steps by hand only
    auto* uv = go->AddComponent<UvAnimation>();
    uv->material = std::make_shared<engine::Material>();
    uv->offset = 0.25f;
    // Each row holds the stored offset and the material's y offset after one step. The fifth step
    // would reach 1.25, so the stored value drops to 0 while the material stays at 1 until the
    // sixth step. Quarters are exact in binary, so the fourth step lands on 1 precisely.
    const float expected[][2] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f},
                                 {1.0f, 1.0f},   {0.0f, 1.0f}, {0.25f, 0.25f}};
    for (const auto& e : expected) {
        uv->changeUV();
        EXPECT_FLOAT_EQ(uv->startOffset, e[0]);
        EXPECT_FLOAT_EQ(uv->material->GetMainTextureOffset().y, e[1]);
    }
}

TEST_F(AnimationComponentsTest, UvAdvancesEveryFrameAndOnceMoreEachSecond)
{
    auto* uv = GameObject::Create("Belt")->AddComponent<UvAnimation>();
    uv->material = std::make_shared<engine::Material>();
    uv->offset = 0.0625f;
    Frames(8);  // 0.25 s: eight frames and the first repeat at 0.1 s
    // Eight frame steps plus one repeat make 0.5625, still below 1, so no reset disturbs the
    // count.
    EXPECT_FLOAT_EQ(uv->startOffset, 9 * 0.0625f);
}

}  // namespace
