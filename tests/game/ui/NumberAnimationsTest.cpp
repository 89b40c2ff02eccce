/*
 * Runs the animated number and text displays frame by frame on a controlled clock and checks what
 * their labels show. Fixture helpers build an object with a label and the display under test, each
 * test makes requests and steps a fixed number of frames, and the label is read back as a string
 * or an integer. The frame length is part of each expectation: most counts use 0.125 s, so eight
 * frames make a one-second count. Counts are also run with the game frozen, which separates
 * displays on real time from those on scaled time. Rotating texts and tips are stepped at 0.25 s.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ChangeText.h"
#include "game/ui/ChangeTips.h"
#include "game/ui/NumberShowWithAnim.h"
#include "game/ui/TextChangeAnimation.h"
#include "tests/game/ui/ControlsTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::AudioManager;
using engine::GameObject;
using engine::Text;
using namespace controls_test;

namespace {

/// A coin display as the front end writes one: its own update loop, the base hooks called.
class LoopingDisplay : public NumberShowWithAnim {
public:
    int ticks = 0;
    // Overrides the routine the base class starts on enabling and stops on disabling. ticks rises
    // once per resumed frame, so a tick count that stands still means the routine is stopped.
    engine::Routine DoUpdate() override
    {
        for (;;) {
            ++ticks;
            // Gives control back until the next frame; without it the endless loop would never
            // return to the caller.
            co_await engine::NextFrame{};
        }
    }
};

class NumberAnimationsTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<LoopingDisplay, NumberShowWithAnim>("ControlsTest.LoopingDisplay");
        // The coin tests count the playing voices of this sound group, so it has to exist before
        // the first request.
        MakeSoundGroup("GetReward");
    }

    // Builds a coin display of type T whose text field is set inside the configuring callback, so
    // no test has to link the label itself.
    template <class T = NumberShowWithAnim>
    T* MakeCoins()
    {
        GameObject* go = MakeUi("Coins");
        auto* label = go->AddComponent<Text>();
        return AddConfigured<T>(go, [&](T& c) { c.text = label; });
    }

    // The label gets its text before the animation is added, because a count starts from the
    // number the label shows: "100" with a request for 200 passes 150 halfway.
    TextChangeAnimation* MakeCounter(const std::string& shown)
    {
        GameObject* go = MakeUi("Counter");
        go->AddComponent<Text>()->SetText(shown);
        return go->AddComponent<TextChangeAnimation>();
    }

    static std::string Shown(const engine::Component* c) { return c->GetGameObject()->GetComponent<Text>()->GetText(); }
    // std::stoi throws when the text does not begin with a number, so a label with a letter prefix
    // such as "x140" has to be compared through Shown.
    static int ShownInt(const engine::Component* c) { return std::stoi(Shown(c)); }
};

TEST_F(NumberAnimationsTest, CoinsShowTheFirstNumberAtOnceAndCountLaterOnesOverOneSecond)
{
    NumberShowWithAnim* coins = MakeCoins();
    Step(1, 0.125);  // the count's first step takes the frame time of the frame it starts in
    coins->FreashCoins(500);
    EXPECT_EQ(Shown(coins), "500");
    EXPECT_EQ(AudioManager::PlayingVoiceCount("GetReward"), 0) << "no sound on the first refresh";

    coins->FreashCoins(700);
    EXPECT_EQ(AudioManager::PlayingVoiceCount("GetReward"), 1);
    EXPECT_FALSE(coins->FreshFlag);
    // The request itself already made the first step, so three more frames give 4 x 0.125 = 0.5 s,
    // and 500 + 200 x 0.5 = 600.
    Step(3, 0.125);
    EXPECT_EQ(Shown(coins), "600");
    coins->FreashCoins(900);  // during the count: ignored
    // Nine frames after the request are the least that will do: the eighth still shows the
    // overshoot and the ninth writes the exact target.
    Step(6, 0.125);
    EXPECT_EQ(Shown(coins), "700");
    EXPECT_TRUE(coins->FreshFlag);
    EXPECT_EQ(coins->money, 700);

    // Silences the voice left from the count to 700, so that the zero below can only mean that the
    // repeated request played nothing.
    AudioManager::StopAllOfSound("GetReward");
    coins->FreashCoins(700);
    EXPECT_TRUE(coins->FreshFlag) << "the number already shown does nothing";
    EXPECT_EQ(AudioManager::PlayingVoiceCount("GetReward"), 0);

    coins->FreashCoins(200);
    // Read before any frame is stepped: the count's first step runs inside the request, 700 - 500
    // x 0.125 = 637.5, shown as 637.
    std::vector<int> seen{ShownInt(coins)};
    for (int i = 0; i < 10; ++i) {
        Step(1, 0.125);
        seen.push_back(ShownInt(coins));
    }
    // 700 - 500 x elapsed, truncated; the last counting frame runs a little past the target.
    const std::vector<int> expected{637, 575, 512, 450, 387, 325, 262, 200, 137, 200, 200};
    EXPECT_EQ(seen, expected);
}

TEST_F(NumberAnimationsTest, FrozenCountStillEndsAfterOneRealSecond)
{
    // With the game frozen the labels must show the same 600 and 700 after the same frames as in
    // the unfrozen test, so the count has to run on real time.
    FreezeGame();
    Step(1, 0.125);
    NumberShowWithAnim* coins = MakeCoins();
    coins->FreashCoins(500);
    coins->FreashCoins(700);
    Step(3, 0.125);
    EXPECT_EQ(Shown(coins), "600");
    Step(6, 0.125);
    EXPECT_EQ(Shown(coins), "700");
    EXPECT_TRUE(coins->FreshFlag);
}

TEST_F(NumberAnimationsTest, CountTimeOfZeroOrLessEndsTheCountAtOnce)
{
    NumberShowWithAnim* coins = MakeCoins();
    for (float time : {0.0f, -1.0f}) {
        int calls = 0;
        // No frame is stepped before the checks, so DoAnim must write the target and run its
        // callback before it first suspends.
        coins->StartCoroutine(coins->DoAnim(coins->text, 10, 50, time, [&] { ++calls; }));
        EXPECT_EQ(Shown(coins), "50") << "time " << time;
        EXPECT_EQ(calls, 1) << "time " << time;
    }
}

TEST_F(NumberAnimationsTest, DisplayHiddenDuringItsCountShowsItsValueAndCountsAgainLater)
{
    NumberShowWithAnim* coins = MakeCoins();
    coins->FreashCoins(500);
    coins->FreashCoins(700);
    Step(2, 0.125);
    // Hiding comes 0.375 s into the count, when the label is still short of 700. FreshFlag has to
    // be raised again here, because a request made while it is down is ignored and the display
    // would never count again.
    coins->GetGameObject()->SetActive(false);
    EXPECT_EQ(Shown(coins), "700");
    EXPECT_TRUE(coins->FreshFlag);

    coins->GetGameObject()->SetActive(true);
    coins->FreashCoins(800);
    EXPECT_FALSE(coins->FreshFlag) << "a new count starts";
    Step(10, 0.125);
    EXPECT_EQ(Shown(coins), "800");
    EXPECT_TRUE(coins->FreshFlag);
}

TEST_F(NumberAnimationsTest, EnablingRunsTheDerivedUpdateRoutineAndDisablingStopsIt)
{
    auto* display = MakeCoins<LoopingDisplay>();
    Step(3);
    const int running = display->ticks;
    EXPECT_GE(running, 3);
    // The count is compared for equality after three more frames, so not even one late tick is
    // allowed once the display is disabled.
    display->SetEnabled(false);
    Step(3);
    EXPECT_EQ(display->ticks, running);
    display->SetEnabled(true);
    Step(2);
    EXPECT_GT(display->ticks, running);
}

TEST_F(NumberAnimationsTest, TimedCountReachesItsTargetOnItsClockAndRunsItsCallbackOnce)
{
    struct Case {
        bool frozen;
        bool ignoreTimeScale;
        int halfway;  // after 0.5 s of real time
        int atEnd;    // after 1 s
    };
    // The time argument of -1 leaves changeTime at its default of 1 s. Only the last case, frozen
    // and on scaled time, must stay at 100 throughout.
    for (Case c : {Case{false, true, 150, 200}, Case{true, true, 150, 200}, Case{true, false, 100, 100}}) {
        GameObject* holder = nullptr;
        if (c.frozen) {
            holder = FreezeGame();
            Step(1, 0.125);
        }
        TextChangeAnimation* counter = MakeCounter("100");
        counter->ignoreTimeScale = c.ignoreTimeScale;
        int ends = 0;
        counter->ChangeNum(
            200, [&] { ++ends; }, false, -1.0f);
        Step(4, 0.125);
        EXPECT_NEAR(ShownInt(counter), c.halfway, 1) << "frozen " << c.frozen << " unscaled " << c.ignoreTimeScale;
        Step(4, 0.125);
        EXPECT_EQ(ShownInt(counter), c.atEnd) << "frozen " << c.frozen << " unscaled " << c.ignoreTimeScale;
        // Half a second beyond the end, so a callback that ran a second time would be counted.
        Step(4, 0.125);
        // An end value of 200 doubles as the mark of a finished count; the halted case must not
        // have run its callback.
        EXPECT_EQ(ends, c.atEnd == 200 ? 1 : 0);
        engine::DestroyImmediate(counter->GetGameObject());
        // The freeze is lifted through the object that holds it, and one frame then passes so that
        // the next case does not begin in a frozen one.
        if (holder) TimeManager::UnFreezeTime(holder);
        Step(1, 0.125);
    }
}

TEST_F(NumberAnimationsTest, SecondRequestRestartsFromTheStartNumberOverAFullCount)
{
    TextChangeAnimation* counter = MakeCounter("100");
    counter->ChangeNum(200, nullptr, false, -1.0f);
    Step(4, 0.125);
    EXPECT_NEAR(ShownInt(counter), 150, 1);
    // The restart goes from 100, not from the 150 on show: halfway is 100 + 200 x 0.5 = 200, where
    // a start at 150 would give 225. Had the 5 s been taken over, the label would show only 120.
    counter->ChangeNum(300, nullptr, false, 5.0f);  // a running count keeps its changeTime
    Step(4, 0.125);
    EXPECT_NEAR(ShownInt(counter), 200, 1) << "from 100 again, towards 300";
    Step(4, 0.125);
    EXPECT_EQ(Shown(counter), "300");
    EXPECT_FLOAT_EQ(counter->changeTime, 1.0f);
    EXPECT_FALSE(counter->isStartChange);
}

TEST_F(NumberAnimationsTest, RequestsAndTheirTimes)
{
    TextChangeAnimation* counter = MakeCounter("100");
    int ends = 0;
    // The number is compared before the time is taken over, which is why changeTime is still 1 and
    // not 3 afterwards.
    counter->ChangeNum(
        100, [&] { ++ends; }, false, 3.0f);
    Step(2);
    EXPECT_EQ(ends, 0) << "a request for the number shown runs no callback";
    EXPECT_FALSE(counter->isStartChange);
    EXPECT_FLOAT_EQ(counter->changeTime, 1.0f);

    counter->ChangeNum(120, nullptr, false, 2.0f);
    EXPECT_FLOAT_EQ(counter->changeTime, 2.0f) << "a time above 0 replaces changeTime";
    counter->ResetData();
    counter->ChangeNum("x", 140, nullptr, false, -1.0f);
    EXPECT_FLOAT_EQ(counter->changeTime, 2.0f) << "-1 keeps it";
    // 20 x 0.125 = 2.5 s, enough for the two-second count to finish.
    Step(20, 0.125);
    EXPECT_EQ(Shown(counter), "x140");
    EXPECT_EQ(counter->GetNume(), 140) << "the number after a prefix reads back";
    EXPECT_EQ(counter->prefix, "") << "the end clears the prefix";

    counter->changeTime = 0.0f;  // would divide by zero: the count ends at once
    counter->ChangeNum(
        170, [&] { ++ends; }, false, -1.0f);
    Step(1);
    EXPECT_EQ(Shown(counter), "170");
    EXPECT_EQ(ends, 1);
}

TEST_F(NumberAnimationsTest, SpeedModeAcceleratesAndEndsExactlyOnTheTargetBothWays)
{
    struct Case {
        const char* from;
        int to;
    };
    for (Case c : {Case{"10", 500}, Case{"500", 10}}) {
        TextChangeAnimation* counter = MakeCounter(c.from);
        counter->isSpeedIncrease = true;
        counter->speed = 60.0f;
        int ends = 0;
        counter->ChangeNum(
            c.to, [&] { ++ends; }, false, -1.0f);
        std::vector<int> steps;
        int last = std::stoi(c.from);
        // The loop stops when the count ends by itself; the limit of 120 frames, 15 s, keeps a
        // count that never ends from hanging the test.
        for (int i = 0; i < 120 && counter->isStartChange; ++i) {
            Step(1, 0.125);
            const int now = ShownInt(counter);
            steps.push_back(std::abs(now - last));
            last = now;
        }
        EXPECT_EQ(Shown(counter), std::to_string(c.to)) << "from " << c.from;
        EXPECT_EQ(ends, 1);
        // Needed before the next line: with fewer than two entries size() - 2 would wrap around,
        // and with exactly two it would compare the first step with itself.
        ASSERT_GE(steps.size(), 3u);
        // The last step is cut short at the target, so the one before it is taken as the largest
        // full step.
        EXPECT_LT(steps[0], steps[steps.size() - 2]) << "the step grows";
    }
}

TEST_F(NumberAnimationsTest, TextsRotateEveryTwoSecondsEachFadingIn)
{
    GameObject* go = MakeUi("Hints");
    auto* label = go->AddComponent<Text>();
    auto* cycle = AddConfigured<ChangeText>(go, [](ChangeText& c) { c.strs = {"a", "b", "c"}; });
    Step(1, 0.25);
    const std::vector<std::string> order{"a", "b", "c"};
    // The starting text is read from the component instead of assumed, and later turns are
    // followed from there, with 2 wrapping to 0.
    int index = cycle->nowIndex;
    EXPECT_EQ(label->GetText(), order[index]);
    for (int turn = 0; turn < 4; ++turn) {
        // Each turn is 2 + 5 + 1 frames of 0.25 s, exactly 2 s; the text may change only on the
        // eighth frame, where its alpha drops below 1 again.
        Step(2, 0.25);
        EXPECT_NEAR(label->GetColor().a, 1.0f, 1e-4) << "faded in after 0.5 s";
        Step(5, 0.25);
        EXPECT_EQ(label->GetText(), order[index]) << "still the same before 2 s";
        Step(1, 0.25);
        index = (index + 1) % 3;
        EXPECT_EQ(label->GetText(), order[index]);
        EXPECT_LT(label->GetColor().a, 1.0f);
    }
    FreezeGame();
    // Five seconds of real time, enough for two changes if the cycle ignored the freeze.
    Step(20, 0.25);
    EXPECT_EQ(label->GetText(), order[index]) << "the cycle halts while frozen";
}

TEST_F(NumberAnimationsTest, TipsDrawAndWrapOverTheShortestList)
{
    std::vector<std::shared_ptr<engine::Sprite>> pictures{MakeSprite("p0"), MakeSprite("p1")};
    std::vector<ChangeTips*> tips;
    // Many instances are made so that both indices turn up among them. The lists hold 5, 2 and 3
    // entries, and the two pictures set the limit, so "two" must never be shown.
    for (int i = 0; i < 24; ++i) {
        GameObject* go = MakeUi("Tips");
        auto* image = go->AddComponent<engine::Image>();
        auto* caption = MakeUi("Caption", {100, 20}, go)->AddComponent<Text>();
        tips.push_back(AddConfigured<ChangeTips>(go, [&](ChangeTips& t) {
            t.strs = {"1", "2", "3", "4", "5"};  // longer than the tips
            t.tipsSprite = pictures;
            t.tipstexts = {"zero", "one", "two"};
            t.tipsImage = image;
            t.tipsText = caption;
        }));
    }
    // Without pictures or texts the usable count is 0 even though strs has an entry; this one
    // lives through the same frames as the others.
    auto* none = AddConfigured<ChangeTips>(MakeUi("NoTips"), [](ChangeTips& t) { t.strs = {"1"}; });
    std::set<int> indices;
    for (int frame = 0; frame < 12; ++frame) {
        Step(1, 0.25);
        for (ChangeTips* t : tips) {
            // These stop the test before an index out of range is used on the two-element vectors
            // below.
            ASSERT_GE(t->nowIndex, 0);
            ASSERT_LT(t->nowIndex, 2);
            indices.insert(t->nowIndex);
            EXPECT_EQ(t->tipsImage->GetSprite(), pictures[t->nowIndex]);
            // The parentheses keep the comma inside the braces from being read as a separator of
            // macro arguments.
            EXPECT_EQ(t->tipsText->GetText(), (std::vector<std::string>{"zero", "one"})[t->nowIndex]);
        }
    }
    EXPECT_EQ(indices.size(), 2u);
    EXPECT_EQ(none->TipCount(), 0);
}

}  // namespace
