/*
 * Checks when the elements of a staggered tween list start and which tweens a pointer event plays.
 * The list tests put short scale tweens on objects of their own, hand them to a list and step
 * frames by hand, reading isShow and isHide to learn when a play reached a tween. StartTimes turns
 * those flags into times that can be compared with the expected offsets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/widget/UITBtnTrigger.h"
#include "game/ui/widget/UITween.h"
#include "game/ui/widget/UITweenList.h"
#include "tests/game/ui/TweenTestSupport.h"
#include "tests/support/EngineFixture.h"

using Druvex::Widget::UITBtnTrigger;
using Druvex::Widget::UITweenList;
using engine::GameObject;
using engine::Vector3;
using WTween = Druvex::Widget::UITween;

namespace {

class TweenListTest : public testing_support::EngineTest {
protected:
    void TearDown() override
    {
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    WTween* MakeTween(const std::string& name)
    {
        GameObject* go = tween_test::MakeUiObject(name + "Object");
        auto* tween = go->AddComponent<WTween>();
        tween->tweenName = name;
        tween->tweenType = WTween::UITweenType::uiScale;
        tween->showTime = tween->hideTime = 0.1f;
        tween->showStartScale = Vector3(0, 0, 0);
        tween->showTargetScale = Vector3(1, 1, 1);
        tween->hideScale = Vector3(2, 2, 2);
        return tween;
    }

    /// A list of one element per tween, with the given extra delays.
    UITweenList* MakeList(const std::vector<WTween*>& tweens, const std::vector<float>& delays)
    {
        auto* list = GameObject::Create("list")->AddComponent<UITweenList>();
        // Element i pairs tweens[i] with delays[i], so delays must be at least as long as tweens,
        // or it would be read past its end.
        for (size_t i = 0; i < tweens.size(); ++i) {
            UITweenList::TweenElement element;
            element.delayTime = delays[i];
            element.items.emplace_back(tweens[i]);
            list->elementList.push_back(element);
        }
        return list;
    }

    /// Steps in frames of 0.05 s for `seconds`, noting when each tween was first shown (or hidden).
    std::vector<float> StartTimes(const std::vector<WTween*>& tweens, float seconds, bool hidden)
    {
        std::vector<float> started(tweens.size(), -1.0f);
        auto note = [&](float now) {
            for (size_t i = 0; i < tweens.size(); ++i)
                if (started[i] < 0 && (hidden ? tweens[i]->isHide : tweens[i]->isShow)) started[i] = now;
        };
        float now = 0.0f;
        // Noted once before any frame runs, so that a tween started inside the play call itself is
        // recorded at exactly 0.
        note(now);
        while (now < seconds) {
            Step(1, 0.05);
            now += 0.05f;
            note(now);
        }
        return started;
    }
};

TEST_F(TweenListTest, ElementsStartOneIntervalApartPlusTheirCumulativeDelays)
{
    struct Case {
        const char* name;
        float interval;
        std::vector<float> delays;
        std::vector<bool> active;
        std::vector<float> starts;  // -1: never
        float length;
    };
    // Each start is the previous start plus the interval plus the element's own delay: 0, then 0 +
    // 0.3 + 0.5 = 0.8, then 0.8 + 0.3 = 1.1. The length adds one more interval after the last
    // start, 1.1 + 0.3 = 1.4. With the middle element inactive, both its slot and its 0.5 delay
    // drop out, leaving starts at 0 and 0.3 and a length of 0.6.
    const std::vector<Case> cases{
        {"worked example", 0.3f, {0, 0.5f, 0}, {true, true, true}, {0, 0.8f, 1.1f}, 1.4f},
        {"negative interval counts as 0", -1.0f, {0, 0.5f, 0}, {true, true, true}, {0, 0.5f, 0.5f}, 0.5f},
        {"an inactive element gives up its slot", 0.3f, {0, 0.5f, 0}, {true, false, true}, {0, -1, 0.3f}, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WTween*> tweens;
        for (size_t i = 0; i < c.delays.size(); ++i) tweens.push_back(MakeTween(c.name + std::to_string(i)));
        UITweenList* list = MakeList(tweens, c.delays);
        list->showInterval = c.interval;
        for (size_t i = 0; i < tweens.size(); ++i)
            if (!c.active[i]) tweens[i]->GetGameObject()->SetActive(false);

        EXPECT_NEAR(list->ShowTweens(), c.length, 1e-4f);
        const std::vector<float> started = StartTimes(tweens, 1.6f, false);
        // Flags are read only between frames, so a start may be seen up to 0.05 s late. Centring
        // on the offset + 0.025 with a tolerance of 0.03 accepts 0.005 s before the offset to
        // 0.055 s after it.
        for (size_t i = 0; i < tweens.size(); ++i) {
            if (c.starts[i] < 0) EXPECT_LT(started[i], 0.0f) << "element " << i;
            // Started within the frame that reaches its offset.
            else
                EXPECT_NEAR(started[i], c.starts[i] + 0.025f, 0.03f) << "element " << i;
        }
    }
}

TEST_F(TweenListTest, ShowJumpsEveryElementToItsStartFirstWhileHideWaitsInThePresentStateInReverseOrder)
{
    std::vector<WTween*> tweens{MakeTween("A"), MakeTween("B"), MakeTween("C")};
    UITweenList* list = MakeList(tweens, {0, 0, 0});
    list->hideInterval = 0.2f;
    for (WTween* t : tweens) t->GetTransform()->SetLocalScale(Vector3(5, 5, 5));

    list->ShowTweens();
    for (WTween* t : tweens) EXPECT_NEAR(t->GetTransform()->GetLocalScale().x, 0.0f, 1e-4f) << "held at the start";
    // Lets the show play out, since an animation still running would overwrite the 7 set next.
    Step(30, 0.05);

    for (WTween* t : tweens) t->GetTransform()->SetLocalScale(Vector3(7, 7, 7));
    // Three elements at 0.2 s each give 0.6. In reverse order C starts at 0, B at 0.2 and A at
    // 0.4, which is why A still holds its 7 right after the call.
    EXPECT_NEAR(list->HideTweens(), 0.6f, 1e-4f);
    EXPECT_NEAR(tweens[0]->GetTransform()->GetLocalScale().x, 7.0f, 1e-4f) << "a waiting element is not jumped";
    const std::vector<float> started = StartTimes(tweens, 0.6f, true);
    EXPECT_NEAR(started[2], 0.0f, 1e-4f) << "C first, at once";
    EXPECT_NEAR(started[1], 0.2f + 0.025f, 0.03f);
    EXPECT_NEAR(started[0], 0.4f + 0.025f, 0.03f);
    ASSERT_EQ(list->elementHideList.size(), 3u);
    EXPECT_EQ(list->elementHideList[0].items[0].Get(), tweens[2]);
}

TEST_F(TweenListTest, AScheduledStartCountsRealTimeAndANewScheduleReplacesThePendingOne)
{
    std::vector<WTween*> tweens{MakeTween("only")};
    UITweenList* list = MakeList(tweens, {0});
    engine::Time::SetTimeScale(0.0f);  // the schedule ignores the scale

    // Passing a delay schedules the whole list, while the call without one starts playing at once.
    // This show is due at 2.0 s; the hide asked for at 0.5 s takes its place and is due at 1.5 s.
    list->ShowTweens(2.0f);
    Step(10, 0.05);
    list->HideTweens(1.0f);
    EXPECT_TRUE(list->delayToHide);
    EXPECT_FALSE(list->delayToShow);
    // 19 frames make 0.95 s, just short of the one-second delay; two more make 1.05 s.
    Step(19, 0.05);
    EXPECT_FALSE(tweens[0]->isHide);
    Step(2, 0.05);
    EXPECT_TRUE(tweens[0]->isHide) << "the hide runs one second after its call";
    EXPECT_FLOAT_EQ(list->delayLeft, -1.0f);
    Step(40, 0.05);
    EXPECT_FALSE(tweens[0]->isShow) << "the replaced show never runs";

    list->ShowTweens(0.0f);
    EXPECT_FALSE(tweens[0]->isShow) << "never inside the scheduling call";
    Step();
    EXPECT_TRUE(tweens[0]->isShow);
}

TEST_F(TweenListTest, DestroyingTheListCancelsItsWaitingElementPlays)
{
    std::vector<WTween*> tweens{MakeTween("first"), MakeTween("second")};
    UITweenList* list = MakeList(tweens, {0, 0});
    // The list keeps its default showInterval, and the test needs that to be above 0, or the
    // second tween would start together with the first.
    list->ShowTweens();
    engine::Destroy(list);
    Step(20, 0.05);
    EXPECT_TRUE(tweens[0]->isShow);
    EXPECT_FALSE(tweens[1]->isShow);
}

TEST_F(TweenListTest, AButtonTriggerPlaysItsNamesInOrderOnItsOwnPointerEvent)
{
    WTween* a = MakeTween("first");
    WTween* b = MakeTween("second");
    auto* trigger = tween_test::MakeUiObject("button")->AddComponent<UITBtnTrigger>();
    trigger->type = UITBtnTrigger::UITweenButtonEventType::OnDown;
    // With useShow off the named tweens are hidden, so isHide is the flag to watch.
    trigger->useShow = false;
    trigger->ids = {"first", "second"};
    engine::PointerEventData data;

    trigger->OnPointerClick(data);
    trigger->OnPointerUp(data);
    EXPECT_FALSE(a->isHide || b->isHide) << "other events do nothing";
    trigger->OnPointerDown(data);
    EXPECT_TRUE(a->isHide && b->isHide);

    auto* fresh = tween_test::MakeUiObject("default")->AddComponent<UITBtnTrigger>();
    ASSERT_EQ(fresh->ids.size(), 1u);
    fresh->OnPointerClick(data);  // one empty name: nothing
    EXPECT_FALSE(a->isShow);
}

}  // namespace
