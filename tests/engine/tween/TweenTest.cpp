#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Runs a hook from inside the frame, to schedule tweens from Update and to watch values in LateUpdate.
class Hook : public Behaviour {
public:
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override
    {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override
    {
        if (onLateUpdate) onLateUpdate();
    }
};

class TweenTest : public testing_support::EngineTest {
protected:
    static constexpr double kDt = 0.25;  // exact in binary, so times add up without drift

    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<Hook, Behaviour>("TweenTestHook");
    }

    GameObject* Target(const std::string& name = "target") { return GameObject::Create(name); }
    /// A linear tween of `value` to `end`, owned by `owner`.
    static Tween FloatTo(Object* owner, float& value, float end, float duration)
    {
        return Tween::To(
                   owner, [&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Run(double seconds) { Step(int(std::lround(seconds / kDt)), kDt); }
};

TEST_F(TweenTest, DelayedCallWithDelayZeroNeverRunsInsideTheSchedulingCall)
{
    int fromTest = 0, fromUpdate = 0, fromCallback = 0;
    bool insideScheduler = false;
    Tweens::DelayedCall(0.0f, [&] {
        EXPECT_FALSE(insideScheduler);
        ++fromTest;
    });
    EXPECT_EQ(fromTest, 0);
    Step(1, kDt);
    EXPECT_EQ(fromTest, 1) << "runs at the next update of the tween system";

    // Scheduled from a tween callback during the walk: not in that walk, but in the next update.
    int frameRan = -1;
    float instant = 0.0f;
    FloatTo(nullptr, instant, 1.0f, 0.0f).OnComplete([&] {
        insideScheduler = true;
        Tweens::DelayedCall(0.0f, [&] {
            ++fromCallback;
            frameRan = int(Time::FrameCount());
        });
        insideScheduler = false;
    });
    Step(1, kDt);
    EXPECT_EQ(fromCallback, 0);
    const int frameScheduled = int(Time::FrameCount());
    Step(1, kDt);
    EXPECT_EQ(fromCallback, 1);
    EXPECT_EQ(frameRan, frameScheduled + 1);

    // Scheduled from Update: after it, in the same frame's tween update.
    Hook* hook = Target("hook")->AddComponent<Hook>();
    hook->onUpdate = [&] {
        hook->onUpdate = nullptr;
        Tweens::DelayedCall(0.0f, [&] { ++fromUpdate; });
        EXPECT_EQ(fromUpdate, 0);
    };
    Step(1, kDt);
    EXPECT_EQ(fromUpdate, 1);
    Step(3, kDt);
    EXPECT_EQ(fromTest + fromCallback + fromUpdate, 3) << "each runs once";
}

TEST_F(TweenTest, StoppingWithoutCompletingLeavesTheValueAndSkipsOnComplete)
{
    enum class Stop { ByTarget, ByTextId, ByObjectId, ByHandle, All };
    for (Stop stop : {Stop::ByTarget, Stop::ByTextId, Stop::ByObjectId, Stop::ByHandle, Stop::All}) {
        SCOPED_TRACE(int(stop));
        GameObject* target = Target();
        float value = 0.0f;
        int completes = 0, kills = 0;
        Tween t = FloatTo(target, value, 10.0f, 1.0f)
                      .SetId(stop == Stop::ByObjectId ? TweenId(target) : TweenId("panel"))
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
        Run(0.5);
        ASSERT_FLOAT_EQ(value, 5.0f);
        EXPECT_TRUE(Tweens::IsTweening(target));
        switch (stop) {
            case Stop::ByTarget:
                EXPECT_EQ(Tweens::KillTarget(target), 1);
                break;
            case Stop::ByTextId:
                EXPECT_EQ(Tweens::KillId("panel"), 1);
                break;
            case Stop::ByObjectId:
                EXPECT_EQ(Tweens::KillId(target), 1);
                break;
            case Stop::ByHandle:
                t.Kill();
                break;
            case Stop::All:
                EXPECT_EQ(Tweens::KillAll(), 1);
                break;
        }
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(target));
        Run(1.0);
        EXPECT_FLOAT_EQ(value, 5.0f);
        EXPECT_EQ(completes, 0);
        EXPECT_EQ(kills, 1);
    }

    // Completing instead jumps to the end and runs OnComplete once.
    GameObject* target = Target();
    float value = 0.0f;
    int completes = 0;
    FloatTo(target, value, 10.0f, 1.0f).OnComplete([&] { ++completes; });
    Run(0.25);
    EXPECT_EQ(Tweens::CompleteTarget(target), 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tweens::IsTweening(target));
}

TEST_F(TweenTest, SequencePlacesTweensIntervalsAndCallbacksOnItsTimeline)
{
    std::vector<std::string> events;
    float a = 0, b = 0, c = 0, d = 0;
    auto logged = [&](const char* name, float& v, float duration) {
        return FloatTo(nullptr, v, 1.0f, duration)
            .OnStart([&events, name] { events.push_back(std::to_string(Time::GetTime()) + " " + name + ".start"); })
            .OnComplete([&events, name] { events.push_back(std::to_string(Time::GetTime()) + " " + name + ".end"); });
    };
    // a: 0..1, d: 0.25..0.75 (inserted), interval to 1.5, callback at 1.5, b: 1.5..2.5, c joined with b: 1.5..2.0.
    Sequence seq = Sequence::Create();
    seq.Append(logged("a", a, 1.0f))
        .Insert(0.25f, logged("d", d, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back(std::to_string(Time::GetTime()) + " callback"); })
        .Append(logged("b", b, 1.0f))
        .Join(logged("c", c, 0.5f));
    seq.OnComplete([&] { events.push_back(std::to_string(Time::GetTime()) + " sequence.end"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "placed tweens do not run on their own";

    Run(0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    Run(0.75);  // t = 1.25: a and d done, b waits
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(d, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Run(0.5);  // t = 1.75
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    Run(1.0);
    const std::vector<std::string> expected = {
        "0.250000 a.start", "0.250000 d.start", "0.750000 d.end", "1.000000 a.end", "1.500000 callback",
        "1.500000 b.start", "1.500000 c.start", "2.000000 c.end", "2.500000 b.end", "2.500000 sequence.end",
    };
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(seq.IsActive());

    // An empty sequence completes on its first update.
    int emptyDone = 0;
    Sequence empty = Sequence::Create();
    empty.OnComplete([&] { ++emptyDone; });
    Step(1, kDt);
    EXPECT_EQ(emptyDone, 1);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayTheTimeline)
{
    float v = 0.0f;
    int callbacks = 0;
    Sequence seq = Sequence::Create();
    seq.AppendCallback([&] { ++callbacks; }).Append(FloatTo(nullptr, v, 1.0f, 1.0f));
    seq.SetLoops(2, LoopType::Yoyo);
    Run(1.5);
    EXPECT_FLOAT_EQ(v, 0.5f) << "the second pass plays the timeline backward";
    EXPECT_EQ(callbacks, 1);
    Run(0.5);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(callbacks, 2) << "the callback at 0 is passed again on the way back";
    EXPECT_FALSE(seq.IsActive());

    v = 0.0f;
    Sequence restart = Sequence::Create();
    restart.Append(FloatTo(nullptr, v, 1.0f, 1.0f)).SetLoops(2, LoopType::Restart);
    Run(1.25);
    EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(TweenTest, LoopTypesGiveKnownValuesAtKnownTimes)
{
    struct Case {
        LoopType type;
        int loops;
        double time;
        float expected;
        int completedLoops;
    };
    // A linear tween from 0 to 10 over one second.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25, 2.5f, 1},      {LoopType::Restart, 3, 2.75, 7.5f, 2},
        {LoopType::Restart, 3, 3.5, 10.0f, 3},      {LoopType::Yoyo, 2, 0.5, 5.0f, 0},
        {LoopType::Yoyo, 2, 1.25, 7.5f, 1},         {LoopType::Yoyo, 2, 1.75, 2.5f, 1},
        {LoopType::Yoyo, 2, 2.5, 0.0f, 2},          {LoopType::Yoyo, -1, 5.25, 7.5f, 5},
        {LoopType::Incremental, 3, 1.25, 12.5f, 1}, {LoopType::Incremental, 3, 2.5, 25.0f, 2},
        {LoopType::Incremental, 3, 4.0, 30.0f, 3},  {LoopType::Incremental, -1, 4.5, 45.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " x" << c.loops << " at " << c.time);
        float value = 0.0f;
        int steps = 0;
        Tween t = FloatTo(nullptr, value, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        Run(c.time);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(steps, c.completedLoops);
        t.Kill();
    }
}

TEST_F(TweenTest, EaseShapesAndCurvesFollowTheLastSetting)
{
    // Shapes and curves are kept apart from a tween's clock; each setting must replace the last,
    // whether or not the tween already keeps callbacks.
    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 0.25f);
    struct Case {
        const char* name;
        bool withCallback;
        std::function<void(Tween&)> set;
        float expected;  // of a tween from 0 to 10 halfway through
    };
    const Case cases[] = {
        {"back, default shape", false, [](Tween& t) { t.SetEase(Ease::OutBack); },
         10.0f * Easing::Evaluate(Ease::OutBack, 0.5f)},
        {"back, own shape", false, [](Tween& t) { t.SetEase(Ease::OutBack, 3.0f); },
         10.0f * Easing::Evaluate(Ease::OutBack, 0.5f, 3.0f)},
        {"back, own shape then default", false, [](Tween& t) { t.SetEase(Ease::OutBack, 3.0f).SetEase(Ease::OutBack); },
         10.0f * Easing::Evaluate(Ease::OutBack, 0.5f)},
        {"elastic, own shape, with a callback", true, [](Tween& t) { t.SetEase(Ease::OutElastic, 1.5f, 0.2f); },
         10.0f * Easing::Evaluate(Ease::OutElastic, 0.5f, 1.5f, 0.2f)},
        {"curve", false, [&](Tween& t) { t.SetEase(constant); }, 2.5f},
        {"curve then a named ease", true, [&](Tween& t) { t.SetEase(constant).SetEase(Ease::InOutSine); }, 5.0f},
        {"named ease then a curve", false, [&](Tween& t) { t.SetEase(Ease::OutBack, 3.0f).SetEase(constant); }, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        Tween t = FloatTo(nullptr, value, 10.0f, 1.0f);
        if (c.withCallback) t.OnComplete([] {});
        c.set(t);
        Run(0.5);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        t.Kill();
    }
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesStand)
{
    float scaled = 0.0f, unscaled = 0.0f;
    int scaledCalls = 0, unscaledCalls = 0;
    FloatTo(nullptr, scaled, 1.0f, 1.0f);
    FloatTo(nullptr, unscaled, 1.0f, 1.0f).SetUpdate(true);
    Tweens::DelayedCall(
        0.5f, [&] { ++scaledCalls; }, false);
    Tweens::DelayedCall(
        0.5f, [&] { ++unscaledCalls; }, true);
    Time::SetTimeScale(0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    Time::SetTimeScale(2.0f);
    Run(0.25);
    EXPECT_FLOAT_EQ(scaled, 0.5f) << "scaled time runs at twice the speed";
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    EXPECT_EQ(scaledCalls, 1);
}

// A running tween's clock, pause and update point changed after it started are read on the next
// walk, whichever of the walk's paths it took before.
TEST_F(TweenTest, ChangesToARunningTweenTakeEffectOnTheNextWalk)
{
    struct Case {
        const char* name;
        std::function<void(Tween&)> change;
        float after;  // the value half a second after the change, at time scale 0.5
    };
    const Case cases[] = {
        {"left alone", [](Tween&) {}, 0.5f},
        {"paused", [](Tween& t) { t.Pause(); }, 0.25f},
        {"paused and played again", [](Tween& t) { t.Pause().Play(); }, 0.5f},
        {"moved to unscaled time", [](Tween& t) { t.SetUpdate(true); }, 0.75f},
        {"moved to the late update", [](Tween& t) { t.SetUpdate(UpdateType::Late, false); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        Tween t = FloatTo(nullptr, value, 1.0f, 1.0f);
        Run(0.25);
        ASSERT_FLOAT_EQ(value, 0.25f);
        c.change(t);
        Time::SetTimeScale(0.5f);
        Run(0.5);
        EXPECT_FLOAT_EQ(value, c.after);
        Time::SetTimeScale(1.0f);
        t.Kill(false);
    }
}

TEST_F(TweenTest, AnOnUpdateSetOnARunningTweenRunsFromTheNextWalk)
{
    // Each kind the walk steps on its own path: a float and a vector tween, a delayed call and a
    // sequence, on scaled and unscaled time.
    struct Case {
        const char* name;
        std::function<Tween()> make;
    };
    float f = 0.0f;
    Vector3 v;
    const Case cases[] = {
        {"float", [&] { return FloatTo(nullptr, f, 1.0f, 4.0f); }},
        {"float on unscaled time", [&] { return FloatTo(nullptr, f, 1.0f, 4.0f).SetUpdate(true); }},
        {"vector",
         [&] {
             return Tween::To(
                 nullptr, [&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(1, 1, 1), 4.0f);
         }},
        {"delayed call",
         [] {
             return Tweens::DelayedCall(
                 4.0f, [] {}, false);
         }},
        {"sequence", [&] { return Tween(Sequence::Create().Append(FloatTo(nullptr, f, 1.0f, 4.0f))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tween t = c.make();
        Run(0.5);
        int updates = 0;
        t.OnUpdate([&] { ++updates; });
        Run(0.5);
        EXPECT_EQ(updates, 2);
        t.OnUpdate(nullptr);
        Run(0.5);
        EXPECT_EQ(updates, 2);
        t.Kill(false);
    }
}

TEST_F(TweenTest, TweenOfADestroyedTargetCallsNothing)
{
    GameObject* target = Target();
    int sets = 0, callbacks = 0;
    auto counted = [&](float) { ++sets; };
    Tween alone = Tween::To(
                      target, [] { return 0.0f; }, counted, 1.0f, 1.0f)
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
    Tween shake = TransformTween::ShakePosition(target->GetTransform(), 1.0f).OnKill([&] { ++callbacks; });
    Tweens::DelayedCall(0.5f, [&] { ++callbacks; }).SetTarget(target);
    float other = 0.0f;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::To(
                   target, [] { return 0.0f; }, counted, 1.0f, 1.0f)
                   .OnComplete([&] { ++callbacks; }))
        .Join(FloatTo(nullptr, other, 1.0f, 1.0f));
    Run(0.25);
    const int setsBefore = sets;
    const int callbacksBefore = callbacks;
    Destroy(target);
    Run(1.0);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(callbacks, callbacksBefore);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(shake.IsActive());
    EXPECT_FLOAT_EQ(other, 1.0f) << "the rest of a sequence plays on";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The walk resolves a target again only after some object has died since it last found it alive:
// every way a target stops resolving after its tween has seen it alive stops the tween, from the
// first update after, and deaths of other objects leave it running.
TEST_F(TweenTest, ATargetThatStopsResolvingAfterItsTweenSawItAliveStopsItsTween)
{
    struct Scene {
        GameObject* target = nullptr;
        GameObject* other = nullptr;
        Hook* hook = nullptr;
        Tween tween;
        std::function<void()> early, late;  // run once by setters walked before and after the tween's
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> act;
        int setsAfter;  // of the tween's setter over the two frames after `act`
    };
    const Case cases[] = {
        {"destroyed between frames", [](Scene& s) { Destroy(s.target); }, 0},
        {"destroyed at once", [](Scene& s) { DestroyImmediate(s.target); }, 0},
        {"destroyed at once, its handle slot taken by new objects",
         [](Scene& s) {
             DestroyImmediate(s.target);
             for (int i = 0; i < 4; ++i) GameObject::Create("newcomer");
         },
         0},
        {"destroyed by a setter walked before it", [](Scene& s) { s.early = [&s] { Destroy(s.target); }; }, 0},
        {"destroyed by a setter walked after it", [](Scene& s) { s.late = [&s] { DestroyImmediate(s.target); }; }, 1},
        {"destroyed while paused, played after the next walk",
         [](Scene& s) {
             s.tween.Pause();
             Destroy(s.target);
             s.hook->onLateUpdate = [&s] { s.tween.Play(); };
         },
         0},
        {"another object destroyed", [](Scene& s) { DestroyImmediate(GameObject::Create("bystander")); }, 2},
        {"retargeted to a live object", [](Scene& s) { s.tween.SetTarget(GameObject::Create("heir")); }, 2},
        {"retargeted to an object destroyed earlier in the frame",
         [](Scene& s) {
             // Destroyed before the frame's walk and retargeted to after it, while its memory still stands.
             GameObject* gone = GameObject::Create("gone");
             s.hook->onUpdate = [gone, once = true]() mutable {
                 if (std::exchange(once, false)) Destroy(gone);
             };
             s.hook->onLateUpdate = [&s, gone, once = true]() mutable {
                 if (std::exchange(once, false)) s.tween.SetTarget(gone);
             };
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.target = Target();
        s.other = Target("other");
        s.hook = Target("hook")->AddComponent<Hook>();
        int sets = 0;
        auto runOnce = [](std::function<void()>& f) {
            if (auto run = std::exchange(f, nullptr)) run();
        };
        Tween::To(
            nullptr, [] { return 0.0f; }, [&](float) { runOnce(s.early); }, 1.0f, 10.0f);
        s.tween = Tween::To(
            s.target, [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 10.0f);
        Tween::To(
            nullptr, [] { return 0.0f; }, [&](float) { runOnce(s.late); }, 1.0f, 10.0f);
        DestroyImmediate(s.other);  // before the walks that find the other targets alive
        Step(2, kDt);
        ASSERT_EQ(sets, 2);
        c.act(s);
        Step(2, kDt);
        EXPECT_EQ(sets, 2 + c.setsAfter);
        EXPECT_EQ(s.tween.IsActive(), c.setsAfter == 2);
        Tweens::KillAll();
        DestroyImmediate(s.hook->GetGameObject());
    }
}

// A retarget forgets when the old target was last found alive: a sequence's tween, run by the walk,
// then retargeted to an object destroyed earlier in the frame and completed with its sequence in the
// same frame (before any further death), writes nothing more.
TEST_F(TweenTest, ATweenRetargetedToAnObjectDestroyedThisFrameWritesNothingMore)
{
    GameObject* doomed = Target("doomed");
    int sets = 0;
    Tween child = Tween::To(
        Target(), [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 10.0f);
    Sequence seq = Sequence::Create();
    seq.Append(child);
    Hook* hook = Target("hook")->AddComponent<Hook>();
    Step(2, kDt);
    ASSERT_EQ(sets, 2);
    hook->onUpdate = [doomed, once = true]() mutable {
        if (std::exchange(once, false)) Destroy(doomed);
    };
    hook->onLateUpdate = [&, once = true]() mutable {
        if (!std::exchange(once, false)) return;
        child.SetTarget(doomed);
        seq.Complete();
    };
    Step(1, kDt);
    EXPECT_EQ(sets, 3) << "the walk's write only, none from the completion";
    Step(1, kDt);
    EXPECT_EQ(sets, 3);
}

namespace {
// A setter of each form a tween keeps: held in the tween (one captured pointer), and kept apart
// (a larger capture, a std::function, a plain function).
template <class V>
std::vector<V>* gPlainSetterLog = nullptr;
template <class V>
void PlainSetter(V v)
{
    gPlainSetterLog<V>->push_back(v);
}

template <class V>
Tween TweenWithSetter(int form, std::vector<V>& log, V end)
{
    auto get = [] { return V{}; };
    switch (form) {
        case 0:
            return Tween::To(
                nullptr, get, [&log](V v) { log.push_back(v); }, end, 1.0f);
        case 1: {
            const int64_t pad[2] = {1, 2};
            return Tween::To(
                nullptr, get,
                [&log, pad](V v) {
                    if (pad[0] + pad[1] == 3) log.push_back(v);
                },
                end, 1.0f);
        }
        case 2:
            return Tween::To(nullptr, get, std::function<void(V)>([&log](V v) { log.push_back(v); }), end, 1.0f);
        default:
            gPlainSetterLog<V> = &log;
            return Tween::To(nullptr, get, &PlainSetter<V>, end, 1.0f);
    }
}

template <class V>
bool SameBits(const std::vector<V>& a, const std::vector<V>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(V)) == 0);
}
}  // namespace

// Every value kind writes the same values, bit for bit, through every form of setter, over every
// loop type and the ease families, with OnUpdate and with a complete or kill from inside the walk,
// and at time scale 0 for a while.
TEST_F(TweenTest, EveryValueKindWritesTheSameThroughEverySetterForm)
{
    struct Case {
        LoopType loop;
        Ease ease;
        int stopAt;  // OnUpdate call on which the tween completes (> 0) or kills (< 0) itself; 0: neither
    };
    const Case cases[] = {
        {LoopType::Restart, Ease::Linear, 0},      {LoopType::Yoyo, Ease::OutQuad, 0},
        {LoopType::Incremental, Ease::OutBack, 0}, {LoopType::Yoyo, Ease::InOutElastic, 3},
        {LoopType::Restart, Ease::InSine, -3},
    };
    constexpr int kForms = 4;
    auto check = [&](auto end) {
        using V = decltype(end);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(c.loop) << " ease " << int(c.ease) << " stop " << c.stopAt);
            std::vector<V> logs[kForms];
            int updates[kForms] = {};
            for (int form = 0; form < kForms; ++form) {
                SCOPED_TRACE(form);
                Tween t = TweenWithSetter<V>(form, logs[form], end).SetLoops(3, c.loop).SetEase(c.ease);
                ASSERT_TRUE(t.IsActive());
                t.OnUpdate([&updates, form, c, t]() mutable {
                    if (++updates[form] != std::abs(c.stopAt)) return;
                    if (c.stopAt > 0) t.Complete();
                    if (c.stopAt < 0) t.Kill();
                });
            }
            Step(3, 0.3);
            Time::SetTimeScale(0.0f);
            Step(2, 0.3);
            Time::SetTimeScale(1.0f);
            Step(12, 0.3);
            EXPECT_GT(logs[0].size(), 2u);
            for (int form = 1; form < kForms; ++form) {
                EXPECT_TRUE(SameBits(logs[form], logs[0])) << "setter form " << form;
                EXPECT_EQ(updates[form], updates[0]) << "setter form " << form;
            }
            EXPECT_EQ(Tweens::ActiveCount(), 0);
        }
    };
    check(10.0f);
    check(25);
    check(Vector2(1.0f, -2.0f));
    check(Vector3(1.0f, -2.0f, 3.5f));
    check(Vector4(1.0f, -2.0f, 3.5f, 0.25f));
    check(Color(0.5f, 0.25f, 1.0f, 0.75f));
    check(Quaternion::Euler(10.0f, 70.0f, -30.0f));
}

// A setter that is no setter makes no tween.
TEST_F(TweenTest, AnEmptySetterMakesNothing)
{
    void (*none)(float) = nullptr;
    EXPECT_FALSE(Tween::To(
                     nullptr, [] { return 0.0f; }, none, 1.0f, 1.0f)
                     .IsActive());
    EXPECT_FALSE(Tween::To(
                     nullptr, [] { return 0.0f; }, std::function<void(float)>(), 1.0f, 1.0f)
                     .IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ClearAllRemovesEveryTweenAndDelayedCallAtOnce)
{
    int calls = 0;
    float value = 0.0f;
    Tween t = FloatTo(nullptr, value, 1.0f, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Sequence seq = Sequence::Create();
    seq.Append(FloatTo(nullptr, value, 1.0f, 1.0f)).AppendCallback([&] { ++calls; });
    Tweens::DelayedCall(
        0.5f, [&] { ++calls; }, false);
    Run(0.25);
    Tweens::DelayedCall(2.0f, [&] { ++calls; });
    Tweens::DelayedCall(
        0.0f, [&] { ++calls; }, true);  // still pending: made after the last update
    EXPECT_EQ(Tweens::ActiveCount(), 5);

    Tweens::ClearAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(seq.IsActive());
    const float frozen = value;
    Run(3.0);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(value, frozen);

    // The scene-change pattern: a fade's end clears everything, then schedules what follows.
    int after = 0;
    Tweens::DelayedCall(5.0f, [&] { ++calls; });
    Tweens::DelayedCall(0.25f, [&] {
        Tweens::ClearAll();
        Tweens::DelayedCall(0.25f, [&] { ++after; });
    });
    Run(1.0);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CallbacksMayKillCompleteRestartAndCreateTweensDuringTheWalk)
{
    std::vector<float> values(50, 0.0f);
    std::vector<Tween> tweens;
    int made = 0;
    for (size_t i = 0; i < values.size(); ++i) tweens.push_back(FloatTo(nullptr, values[i], 1.0f, 1.0f));
    for (size_t i = 0; i < tweens.size(); ++i) {
        tweens[i].OnUpdate([&, i] {
            if (i + 1 < tweens.size()) tweens[i + 1].Kill();  // may be later in the same walk
            if (i > 0) tweens[i - 1].Kill();                  // already updated this walk
            Tweens::DelayedCall(0.0f, [&] { ++made; });
        });
    }
    Step(1, kDt);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], 0.0f) << "killed by tween 0 before its turn";
    Step(1, kDt);
    EXPECT_GT(made, 0);

    // Its own handle from inside: complete on the first update, restart from its end once.
    float v = 0.0f;
    int completes = 0;
    Tween self;
    self = FloatTo(nullptr, v, 1.0f, 1.0f).OnUpdate([&] { self.Complete(); }).OnComplete([&] {
        if (++completes == 1) self.Restart();
    });
    Step(1, kDt);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(self.IsActive()) << "restarted from its own OnComplete";
    EXPECT_FLOAT_EQ(v, 0.0f);
    Step(1, kDt);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(self.IsActive());
}

// Tweens live in pooled blocks: one killed from its own callback, with a new one made in the same
// callback (which may take its block once it is freed), never writes again, and the new one runs
// from its own start. Float and Vector3 tweens take the walk's direct path, sequences the virtual one.
TEST_F(TweenTest, ATweenKilledFromItsOwnCallbackMakesWayForANewOne)
{
    enum class Hook { Update, StepComplete, Complete };
    struct Case {
        const char* name;
        Hook hook;
        float killedAt;  // the killed tween's value after the kill
    };
    const Case cases[] = {
        {"from OnUpdate", Hook::Update, 0.25f},
        {"from OnStepComplete", Hook::StepComplete, 1.0f},
        {"from OnComplete", Hook::Complete, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float old = 0.0f, fresh = 0.0f;
        int oldWrites = 0;
        Tween self, next;
        self = Tween::To(
                   nullptr, [&] { return old; },
                   [&](float v) {
                       old = v;
                       ++oldWrites;
                   },
                   1.0f, c.hook == Hook::Update ? 1.0f : 0.25f)
                   .SetEase(Ease::Linear);
        auto killAndReplace = [&] {
            if (next.IsActive()) return;
            self.Kill();
            next = FloatTo(nullptr, fresh, 1.0f, 1.0f);
        };
        if (c.hook == Hook::Update) self.OnUpdate(killAndReplace);
        if (c.hook == Hook::StepComplete) self.OnStepComplete(killAndReplace);
        if (c.hook == Hook::Complete) self.OnComplete(killAndReplace);
        Vector3 moved;
        Tween vector = Tween::To(
                           nullptr, [&] { return moved; }, [&](Vector3 v) { moved = v; }, Vector3(4, 0, 0), 1.0f)
                           .SetEase(Ease::Linear);
        Step(1, kDt);
        EXPECT_FALSE(self.IsActive());
        EXPECT_TRUE(next.IsActive());
        EXPECT_FLOAT_EQ(old, c.killedAt);
        const int writes = oldWrites;
        Step(2, kDt);
        EXPECT_EQ(oldWrites, writes) << "a killed tween never writes again";
        EXPECT_FLOAT_EQ(fresh, 0.5f) << "the new tween ran from its own start";
        EXPECT_FLOAT_EQ(moved.x, 3.0f);
        next.Kill();
        vector.Kill();
        Step(1, kDt);
    }
}

TEST_F(TweenTest, StartValuesRelativeAndFromTweens)
{
    // The start value is read when the delay is over, not when the tween is made.
    float delayed = 0.0f;
    FloatTo(nullptr, delayed, 10.0f, 1.0f).SetDelay(0.5f);
    Run(0.25);
    EXPECT_FLOAT_EQ(delayed, 0.0f);
    delayed = 6.0f;
    Run(0.75);  // 0.5 s into the tween
    EXPECT_FLOAT_EQ(delayed, 8.0f);

    float relative = 5.0f;
    FloatTo(nullptr, relative, 10.0f, 1.0f).SetRelative();
    float from = 5.0f;
    FloatTo(nullptr, from, 1.0f, 1.0f).From();
    EXPECT_FLOAT_EQ(from, 1.0f) << "a from-tween jumps to its from value at once";
    float relativeFrom = 5.0f;
    FloatTo(nullptr, relativeFrom, -2.0f, 1.0f).From(true);
    EXPECT_FLOAT_EQ(relativeFrom, 3.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(relative, 10.0f);
    EXPECT_FLOAT_EQ(from, 3.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(relative, 15.0f);
    EXPECT_FLOAT_EQ(from, 5.0f);
    EXPECT_FLOAT_EQ(relativeFrom, 5.0f);
}

TEST_F(TweenTest, LateTweensUpdateAfterLateUpdate)
{
    float normal = 0.0f, late = 0.0f;
    float seenNormal = -1.0f, seenLate = -1.0f;
    Hook* hook = Target("hook")->AddComponent<Hook>();
    hook->onLateUpdate = [&] {
        seenNormal = normal;
        seenLate = late;
    };
    FloatTo(nullptr, normal, 1.0f, 1.0f);
    FloatTo(nullptr, late, 1.0f, 1.0f).SetUpdate(UpdateType::Late);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(seenNormal, 0.25f);
    EXPECT_FLOAT_EQ(seenLate, 0.0f);
    EXPECT_FLOAT_EQ(late, 0.25f);
}

TEST_F(TweenTest, RotationModesAndShakes)
{
    struct Case {
        RotateMode mode;
        float startZ, endZ;
        double time;  // of a one-second linear turn
        float expectedZ;
    };
    const Case cases[] = {
        {RotateMode::Shortest, 350.0f, 10.0f, 0.5, 0.0f},   // through 360, not back through 180
        {RotateMode::Shortest, 0.0f, 270.0f, 0.5, 315.0f},  // -90 the short way
        {RotateMode::Beyond360, 0.0f, 720.0f, 0.25, 180.0f},
        {RotateMode::AddLocal, 30.0f, -405.0f, 0.5, 187.5f},  // 30 - 202.5 = -172.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.startZ << " -> " << c.endZ);
        Transform* t = Target()->GetTransform();
        t->SetLocalEulerAngles({0.0f, 0.0f, c.startZ});
        TransformTween::LocalRotate(t, {0.0f, 0.0f, c.endZ}, 1.0f, c.mode).SetEase(Ease::Linear);
        Run(c.time);
        EXPECT_NEAR(Mathf::DeltaAngle(t->GetLocalEulerAngles().z, c.expectedZ), 0.0f, 1e-2f);
    }

    Transform* cam = Target("camera")->GetTransform();
    cam->SetLocalPosition({1.0f, 2.0f, 3.0f});
    bool over = false;
    float largest = 0.0f;
    TransformTween::ShakePosition(cam, 1.0f, Vector3(0.5f, 0.25f, 0.0f), 10, 90.0f).OnComplete([&] { over = true; });
    for (int i = 0; i < 40; ++i) {
        Step(1, 1.0 / 40.0);
        const Vector3 offset = cam->GetLocalPosition() - Vector3(1.0f, 2.0f, 3.0f);
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 0.25f + 1e-4f);
        EXPECT_NEAR(offset.z, 0.0f, 1e-5f);
        largest = std::max(largest, offset.Magnitude());
    }
    EXPECT_TRUE(over);
    EXPECT_GT(largest, 0.1f) << "it did shake";
    EXPECT_EQ(cam->GetLocalPosition(), Vector3(1.0f, 2.0f, 3.0f)) << "and came back";
}

}  // namespace
