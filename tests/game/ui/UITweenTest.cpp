/*
 * Plays the global `UITween` component on a stepped clock and checks the values, flags and
 * messages it leaves behind. The fixture registers the probe types, and its maker gives an element
 * position presets of -100, 0 and 100, so one x read back tells which preset, or what fraction of
 * a play, is in force. Plays start through a component pointer or through the static by-name
 * calls; Step then moves time on before animated values or messages are read. Two closing tests
 * set this class beside the widget class of the same short name and fill a saver's reference
 * through the type registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TweenSaver.h"
#include "game/ui/UITween.h"
#include "game/ui/widget/UITween.h"
#include "tests/game/ui/TweenTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;
using GTween = ::UITween;
using GKind = ::UITween::UITweenType;
using WTween = Druvex::Widget::UITween;
using tween_test::MessageProbe;

namespace {

// Slack for values reached by interpolation over float time steps. The nearest values a test has
// to tell apart differ by 0.5, so it cannot blur two of them.
constexpr float kEps = 1e-3f;

// Adds its object's name to a shared list when the object hears its show.
class OrderProbe : public engine::Behaviour {
public:
    // Borrowed from the test, so the list must outlive the last message. Probes that share one
    // list record the order of delivery between objects; a probe without a list stays mute.
    std::vector<std::string>* heard = nullptr;
    void ZORELUIShow()
    {
        if (heard) heard->push_back(GetGameObject()->Name());
    }
    // Nothing here calls the handler directly, so listing it under the message's name is its link
    // to the sender.
    static void Reflect(engine::TypeBuilder<OrderProbe>& t) { t.Method("ZORELUIShow", &OrderProbe::ZORELUIShow); }
};

class GlobalTweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        // The base goes first because the registrations below use the engine it prepares. They
        // must be done before a test adds a probe to an object.
        EngineTest::SetUp();
        MessageProbe::RegisterIn(Eng().Types());
        Eng().Types().Register<OrderProbe, engine::Behaviour>("TweenTest.OrderProbe");
    }

    /// A UI element whose global tween moves its anchored x from -100 (start) to 0 (target) and
    /// on to 100 (hide), one second each way.
    GTween* MakeTween(const std::string& name, GameObject** objectOut = nullptr)
    {
        // The object's name differs from the tween's, so a by-name call can succeed through
        // tweenName alone.
        GameObject* go = tween_test::MakeUiObject(name + "Object");
        auto* tween = go->AddComponent<GTween>();
        tween->tweenName = name;
        tween->tweenType = GKind::uiPosition;
        // The ease keeps its default. Half-way checks such as x = -50 after 0.5 s rely on that
        // default being linear.
        tween->showTime = tween->hideTime = 1.0f;
        tween->showStartPosition = Vector3(-100, 0, 0);
        tween->showTargetPosition = Vector3(0, 0, 0);
        tween->hidePosition = Vector3(100, 0, 0);
        if (objectOut) *objectOut = go;
        return tween;
    }

    static float X(GTween* t) { return t->GetRectTrandform()->GetAnchoredPosition3D().x; }
};

// SetShow moves the value but keeps whatever flags the case wrote, while SetTarget and SetHide
// each set one flag and clear the other. The three SetShow rows start from different flags to
// prove the first part.
TEST_F(GlobalTweenTest, JumpsSetValuesAndFlagsAndSetShowLeavesTheFlags)
{
    struct Case {
        const char* name;
        void (GTween::*jump)();
        bool isShowBefore, isHideBefore;
        bool isShowAfter, isHideAfter;
        float x;
    };
    for (const Case& c : {Case{"SetShow, shown", &GTween::SetShow, true, false, true, false, -100.0f},
                          Case{"SetShow, hidden", &GTween::SetShow, false, true, false, true, -100.0f},
                          Case{"SetShow, fresh", &GTween::SetShow, false, false, false, false, -100.0f},
                          Case{"SetTarget", &GTween::SetTarget, false, true, true, false, 0.0f},
                          Case{"SetHide", &GTween::SetHide, true, false, false, true, 100.0f}}) {
        SCOPED_TRACE(c.name);
        GTween* tween = MakeTween(c.name);
        tween->Show();  // a running show: every jump stops it
        // A quarter of the show leaves x at about -75, which is no preset, so a jump that did
        // nothing would be caught below.
        Step(1, 0.25);
        // Written after Show, which sets flags of its own and would overwrite a state prepared
        // earlier.
        tween->isShow = c.isShowBefore;
        tween->isHide = c.isHideBefore;

        (tween->*c.jump)();
        EXPECT_EQ(tween->isShow, c.isShowAfter);
        EXPECT_EQ(tween->isHide, c.isHideAfter);
        EXPECT_FALSE(tween->isTweening);
        EXPECT_NEAR(X(tween), c.x, kEps);
        // Six steps make 1.5 s, longer than the whole one-second show. A play that survived the
        // jump would have dragged x to 0 in the SetShow and SetHide rows.
        Step(6, 0.25);
        EXPECT_NEAR(X(tween), c.x, kEps) << "the stopped show does not move the value again";
    }
}

TEST_F(GlobalTweenTest, EachKindPlaysFromStartToTargetAndAKindPastColourDrivesNothing)
{
    struct Case {
        const char* name;
        // Held as an int so that the last row can carry 5, a number past the kinds that animate,
        // and be cast like the others.
        int kind;
        float (*read)(GTween*);
        float start, target;  // the x (or red) of the show-start and show-target presets
    };
    // The start and target numbers repeat the presets written in the loop and must change together
    // with them. In the last row both are 3, the scale set by hand, so the half-way formula gives
    // 3 as well.
    const Case cases[] = {
        {"scale", 1, [](GTween* t) { return t->GetTransform()->GetLocalScale().x; }, 0.0f, 1.0f},
        {"rotation", 2, [](GTween* t) { return t->GetTransform()->GetLocalEulerAngles().x; }, 0.0f, 60.0f},
        {"size", 3, [](GTween* t) { return t->GetRectTrandform()->GetSizeDelta().x; }, 10.0f, 50.0f},
        {"colour", 4, [](GTween* t) { return t->GetImage()->GetColor().r; }, 0.0f, 1.0f},
        {"past the table", 5, [](GTween* t) { return t->GetTransform()->GetLocalScale().x; }, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTween* tween = MakeTween(c.name);
        tween->GetGameObject()->AddComponent<engine::Image>();
        tween->tweenType = static_cast<GKind>(c.kind);
        tween->showStartScale = Vector3(0, 0, 0);
        tween->showTargetScale = Vector3(1, 1, 1);
        tween->showStartAngle = Vector3(0, 0, 0);
        tween->showTargetAngle = Vector3(60, 0, 0);
        tween->showStartSize = engine::Vector2(10, 10);
        tween->showTargetSize = engine::Vector2(50, 50);
        tween->showStartColor = engine::Color(0, 0, 0, 1);
        tween->showTargetColor = engine::Color(1, 1, 1, 1);
        // A scale of 3 lies outside the 0 to 1 presets. The scale row thus shows that Show writes
        // the start value at once, and the last row that nothing touched the scale.
        tween->GetTransform()->SetLocalScale(Vector3(3, 3, 3));

        tween->Show();
        EXPECT_NEAR(c.read(tween), c.start, kEps);
        EXPECT_EQ(tween->isTweening, c.kind <= 4);
        Step(1, 0.5);
        // Half a second into a one-second linear play gives the mean of both ends, for example (10
        // + 50) * 0.5 = 30 for the size.
        EXPECT_NEAR(c.read(tween), (c.start + c.target) * 0.5f, kEps);
        Step(1, 0.5);
        EXPECT_NEAR(c.read(tween), c.target, kEps);
        EXPECT_FALSE(tween->isTweening);
    }
}

TEST_F(GlobalTweenTest, SetTweenHideDuringAShowStopsItWithoutEndStepsSoNothingChains)
{
    GTween* info = MakeTween("ShowInfo");
    GTween* next = MakeTween("AfterInfo");
    // The chain to the next name needs this switch as well as the name on the following line.
    info->useTweenOverCall = true;
    info->ShowOverNextIDToPlayer = "AfterInfo";
    GTween::ShowTween("ShowInfo");
    Step(1, 0.5);
    GTween::SetTweenHide("ShowInfo");
    EXPECT_NEAR(X(info), 100.0f, kEps);
    EXPECT_FALSE(info->isTweening);
    // Two seconds are more than the half second left of the cut show, so an end step that was
    // merely late would have started the next tween by now.
    Step(4, 0.5);
    EXPECT_FALSE(next->isShow);

    // Without the jump, the end of a show chains to the next name.
    GTween::ShowTween("ShowInfo");
    // Two half-second steps bring the show exactly to its end, and the chained tween must be shown
    // no later than in that last step.
    Step(2, 0.5);
    EXPECT_TRUE(next->isShow);
}

TEST_F(GlobalTweenTest, ByNameSearchesActiveObjectsAtEachCallAndAnEmptyNameMatchesUnnamedOnes)
{
    GTween* unnamed = MakeTween("");
    GTween* named = MakeTween("Pause");
    GameObject* hiddenObject = nullptr;
    GTween* hidden = MakeTween("Pause", &hiddenObject);
    hiddenObject->SetActive(false);

    GTween::ShowTween("");
    EXPECT_TRUE(unnamed->isShow) << "an empty name is not special";
    EXPECT_FALSE(named->isShow);

    GTween::ShowTween("Pause");
    EXPECT_TRUE(named->isShow);
    EXPECT_FALSE(hidden->isShow) << "not found on an inactive object";
    hidden->Show();  // a direct reference still reaches it
    EXPECT_TRUE(hidden->isShow);

    GTween* late = MakeTween("Pause");  // no registration: the next call finds it
    Step(1, 0.5);
    EXPECT_NEAR(X(named), -50.0f, kEps);
    GTween::ShowTween("Pause");  // shown again from the show-start values, no state test
    EXPECT_NEAR(X(named), -100.0f, kEps);
    EXPECT_TRUE(late->isShow);
    EXPECT_TRUE(GTween::GetIsTweening("Pause"));
    EXPECT_FALSE(GTween::GetIsTweening("pause")) << "case-sensitive";

    // The given-array form, with and without the name test.
    GTween* other = MakeTween("Other");
    // The null in the middle must be passed over without ending the walk, since the entry behind
    // it is expected to be reached when the name is ignored.
    std::vector<GTween*> list{other, nullptr, named};
    // With false the name still counts, so the tween called Pause is left alone; with true further
    // down, the same list hides it too.
    GTween::SetTweenHide("Other", list, false);
    EXPECT_TRUE(other->isHide);
    EXPECT_FALSE(named->isHide);
    GTween::SetTweenHide("Other", list, true);
    EXPECT_TRUE(named->isHide);
}

// The by-name calls keep their search while nothing changes; each change between two calls must
// reach the second, in the order a fresh search gives (the order the objects hear their show).
TEST_F(GlobalTweenTest, ByNameCallsFollowEveryChangeBetweenTwoCallsInTheSearchOrder)
{
    struct Objects {
        GameObject *a, *b;
    };
    struct Case {
        const char* name;
        void (*change)(Objects&);
        std::vector<std::string> heard;  // object names in the order their show message arrives
    };
    // Each row pairs one change with the order a fresh search would give. Putting B under A and
    // switching A off silences both, hence the empty list; moving A to the long-lived scene places
    // it behind B.
    const Case cases[] = {
        {"nothing changes", [](Objects&) {}, {"A", "B"}},
        {"an object switched off", [](Objects& o) { o.a->SetActive(false); }, {"B"}},
        {"a parent switched off",
         [](Objects& o) {
             o.b->GetTransform()->SetParent(o.a->GetTransform(), false);
             o.a->SetActive(false);
         },
         {}},
        {"a tween destroyed", [](Objects& o) { engine::Destroy(o.a->GetComponent<GTween>()); }, {"B"}},
        {"an object destroyed", [](Objects& o) { engine::Destroy(o.b); }, {"A"}},
        {"a tween added",
         [](Objects& o) {
             o.a->GetTransform()->GetChild(0)->GetGameObject()->AddComponent<GTween>()->tweenName = "Kept";
         },
         {"A", "A child", "B"}},
        {"siblings reordered", [](Objects& o) { o.b->GetTransform()->SetAsFirstSibling(); }, {"B", "A"}},
        {"a root moved to the long-lived scene", [](Objects& o) { engine::DontDestroyOnLoad(o.a); }, {"B", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        Objects o{};
        // Both tweens answer to the same name, so one call reaches two objects and their order can
        // be observed.
        for (GameObject** slot : {&o.a, &o.b}) {
            GTween* tween = MakeTween("Kept", slot);
            (*slot)->SetName(slot == &o.a ? "A" : "B");
            // With no show time the first round is not left half played when the row's change is
            // made.
            tween->showTime = 0.0f;
            (*slot)->AddComponent<OrderProbe>()->heard = &heard;
        }
        // The child has a probe but no tween, so it should be heard only in the row that adds one.
        // In the other rows its silence also shows that A's message does not travel down to
        // children.
        GameObject* child = tween_test::MakeUiObject("A child");
        child->GetTransform()->SetParent(o.a->GetTransform(), false);
        child->AddComponent<OrderProbe>()->heard = &heard;

        GTween::ShowTween("Kept");  // the search the second call may keep
        // Lets the first round's messages arrive before the list is cleared, so that what is heard
        // later belongs to the second call.
        Step(1, 0.25);
        heard.clear();
        const engine::Ref<GameObject> keptA(o.a), keptB(o.b);  // a case may free either
        c.change(o);
        // The first call left isShow set. Clearing it on inactive objects too means that a true
        // flag afterwards can come only from the second call.
        for (GTween* t : engine::FindObjectsOfType<GTween>(true)) t->isShow = false;
        GTween::ShowTween("Kept");
        std::vector<std::string> shown;  // inactive objects hear nothing, but a stale search shows them
        for (GTween* t : engine::FindObjectsOfType<GTween>(true))
            if (t->isShow) shown.push_back(t->GetGameObject()->Name());
        Step(1, 0.25);
        EXPECT_EQ(heard, c.heard);
        std::vector<std::string> expected = c.heard;
        // Order is already checked through the heard list. This comparison is about which objects
        // were reached, so both sides are sorted.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);

        // Survivors go before the next row, whose search for the same name would otherwise find
        // them. Each reference is tested right before use, as destroying A can take B along in the
        // row that made B its child.
        if (keptA) engine::Destroy(keptA.Get());
        if (keptB) engine::Destroy(keptB.Get());
        Step(1, 0.25);
    }
}

TEST_F(GlobalTweenTest, HideStartsFromTheTargetOrMovesByItsPresetWhenRelative)
{
    GTween* fresh = MakeTween("fresh");
    // 40 matches no preset, so the first read after Hide tells a jump to the show target (0) from
    // staying in place. The relative tween below starts from 40 too and ends at 40 + 100 = 140.
    fresh->GetRectTrandform()->SetAnchoredPosition3D(Vector3(40, 0, 0));
    fresh->Hide();  // never shown: jumps to the show target first
    EXPECT_NEAR(X(fresh), 0.0f, kEps);
    Step(2, 0.5);
    EXPECT_NEAR(X(fresh), 100.0f, kEps);

    GTween* relative = MakeTween("relative");
    relative->isRelated = true;
    relative->GetRectTrandform()->SetAnchoredPosition3D(Vector3(40, 0, 0));
    relative->Hide();
    EXPECT_NEAR(X(relative), 40.0f, kEps);
    Step(2, 0.5);
    EXPECT_NEAR(X(relative), 140.0f, kEps) << "moved by hidePosition from where it stood";
}

TEST_F(GlobalTweenTest, MessagesFollowTheDelayAndAPlayLacksNothingButTheAnimationWithoutARectangle)
{
    GameObject* go = nullptr;
    GTween* tween = MakeTween("msg", &go);
    auto* probe = go->AddComponent<MessageProbe>();
    tween->showDelayTime = 0.5f;
    tween->Show();
    EXPECT_EQ(probe->Count("ZORELUIShow"), 0) << "never inside the call";
    // The half-second delay is crossed in two equal steps: at 0.25 s the message must still be
    // missing, and at 0.5 s it is due within that very step.
    Step(1, 0.25);
    EXPECT_EQ(probe->Count("ZORELUIShow"), 0);
    Step(1, 0.25);
    EXPECT_EQ(probe->Count("ZORELUIShow"), 1);
    // No hide delay is set, so a single default step is enough for the message to arrive.
    tween->Hide();
    Step();
    EXPECT_EQ(probe->Count("ZORELUIHide"), 1);

    // A plain object has no UI rectangle: the flags and message stand, nothing animates.
    GameObject* plain = GameObject::Create("plain");
    auto* bare = plain->AddComponent<GTween>();
    auto* plainProbe = plain->AddComponent<MessageProbe>();
    bare->tweenName = "bare";
    bare->Show();
    EXPECT_TRUE(bare->isShow);
    EXPECT_FALSE(bare->isTweening);
    Step();
    EXPECT_EQ(plainProbe->Count("ZORELUIShow"), 1);
}

// Both components carry the same tweenName, and each static call must search its own class alone.
// After every call the other class's flag is read to catch a crossing.
TEST_F(GlobalTweenTest, TheTwoTweenClassesNeverReachEachOthersNames)
{
    GTween* global = MakeTween("Pause");
    GameObject* widgetObject = tween_test::MakeUiObject("widget");
    auto* widget = widgetObject->AddComponent<WTween>();
    widget->tweenName = "Pause";
    widget->tweenType = WTween::UITweenType::uiScale;

    GTween::ShowTween("Pause");
    EXPECT_TRUE(global->isShow);
    EXPECT_FALSE(widget->isShow);
    EXPECT_FALSE(WTween::GetIsTweening("Pause"));

    WTween::HideTween("Pause", true);
    EXPECT_TRUE(widget->isHide);
    EXPECT_FALSE(global->isHide);

    // The two jumps pull in opposite directions, the widget to shown and the global tween to
    // hidden, so a call that reached the wrong class would leave a wrong flag.
    WTween::SetTweenTarget("Pause");
    GTween::SetTweenHide("Pause");
    EXPECT_TRUE(widget->isShow);
    EXPECT_TRUE(global->isHide);
}

TEST_F(GlobalTweenTest, TweenSaverHoldsItsReferenceByName)
{
    GTween* tween = MakeTween("saved");
    GameObject* holder = GameObject::Create("holder");
    auto* saver = holder->AddComponent<TweenSaver>();
    // The reference is written by field name as a link made from the tween's handle, so the test
    // covers both the registration of the field and the way back from the handle to the same
    // component.
    EXPECT_EQ(
        engine::TypeRegistry::SetField(saver, "tween", engine::Value(engine::ObjectLink{tween->GetHandle(), true})),
        engine::CallStatus::Called);
    EXPECT_EQ(saver->tween.Get(), tween);
}

}  // namespace
