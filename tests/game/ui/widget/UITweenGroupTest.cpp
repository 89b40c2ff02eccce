/*
 * Checks the widget `UITween` where it works on groups of tweens or on its own configuration:
 * toggles, lists of names or components, captures of live values, copies of settings and access by
 * registered names. The maker gives uniform scales of 0, 1 and 2 for start, target and hide, so
 * one scale read back tells which end a tween stands at. Jumps, captures and copies are checked
 * straight after the call, while plays and messages need the clock stepped first. Null entries are
 * mixed into several lists, and the calls must pass over them and still reach the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/widget/UITween.h"
#include "tests/game/ui/TweenTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;
using WTween = Druvex::Widget::UITween;
using Kind = Druvex::Widget::UITween::UITweenType;
using tween_test::MessageProbe;

namespace {

class WidgetTweenGroupTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        // Prepares the engine whose type registry the next line fills, so the order of the two
        // calls matters.
        EngineTest::SetUp();
        MessageProbe::RegisterIn(Eng().Types());
    }

    // Tests of another kind change tweenType afterwards and set the presets of that kind
    // themselves; the scale presets then have no part in the outcome.
    WTween* MakeTween(const std::string& name, GameObject** objectOut = nullptr)
    {
        GameObject* go = tween_test::MakeUiObject(name + "Object");
        auto* tween = go->AddComponent<WTween>();
        tween->tweenName = name;
        tween->tweenType = Kind::uiScale;
        tween->showTime = tween->hideTime = 1.0f;
        tween->showStartScale = Vector3(0, 0, 0);
        tween->showTargetScale = Vector3(1, 1, 1);
        tween->hideScale = Vector3(2, 2, 2);
        if (objectOut) *objectOut = go;
        return tween;
    }
};

TEST_F(WidgetTweenGroupTest, ToggleWithoutTweenJumpsToTheShownOrHiddenEndAndRunsNoEndSteps)
{
    struct Case {
        const char* name;
        bool showFlag, withoutTween;
        float scaleNow;    // right after the toggle
        float scaleLater;  // a second and a half later
        int oversLater;
    };
    // "Hide with tween" reads 1 right after the toggle because a tween that was never shown first
    // jumps to its show target, and only then plays towards 2.
    for (const Case& c :
         {Case{"show without tween", true, true, 1.0f, 1.0f, 0},
          Case{"hide without tween", false, true, 2.0f, 2.0f, 1},  // SetHide fires the event
          Case{"show with tween", true, false, 0.0f, 1.0f, 1}, Case{"hide with tween", false, false, 1.0f, 2.0f, 1}}) {
        SCOPED_TRACE(c.name);
        // Tweens of earlier rows stay alive, so each row needs a name of its own to keep them out
        // of its toggle.
        const std::string name = std::string("toggle ") + c.name;
        std::vector<WTween*> tweens{MakeTween(name), MakeTween(name)};
        int overs = 0;
        for (WTween* t : tweens) t->TweenOverEvent.AddListener([&] { ++overs; });

        WTween::ToggleToState(name, c.showFlag, true, c.withoutTween);
        for (WTween* t : tweens) EXPECT_NEAR(t->GetTransform()->GetLocalScale().x, c.scaleNow, 1e-3f);
        // The listeners hold a reference to this row's counter, so the plays must end before the
        // row does. The 1.5 s stepped here cover the one-second plays.
        Step(3, 0.5);
        for (WTween* t : tweens) {
            EXPECT_NEAR(t->GetTransform()->GetLocalScale().x, c.scaleLater, 1e-3f);
            EXPECT_EQ(t->isShow, c.showFlag);
            EXPECT_EQ(t->isHide, !c.showFlag);
        }
        // The table counts end events for one tween, and two tweens share the name.
        EXPECT_EQ(overs, c.oversLater * 2);
    }

    // The component forms: list and array.
    WTween* a = MakeTween("listed");
    WTween* b = MakeTween("listed2");
    WTween::ToggleToState(WTween::TweenList{a, nullptr, b}, true, true, true);
    EXPECT_TRUE(a->isShow && b->isShow);
    std::vector<WTween*> array{b, nullptr, a};
    // This form takes the show flag first and the tweens last, unlike the list form above, so the
    // leading false means hide.
    WTween::ToggleToState(false, true, true, array);
    EXPECT_TRUE(a->isHide && b->isHide);
}

TEST_F(WidgetTweenGroupTest, ListsOfNamesPlayEachNameInOrderAndANameTwiceTwice)
{
    GameObject* goA = nullptr;
    WTween* a = MakeTween("A", &goA);
    auto* probe = goA->AddComponent<MessageProbe>();
    WTween* b = MakeTween("B");
    const std::vector<std::string> names{"A", "B", "A"};
    // True replays a tween that is already shown, so the second A in the list sends a second
    // message. With false, as in the hide below, the repeat is skipped and a single message
    // arrives.
    WTween::ShowTween(names, true);
    Step();
    EXPECT_EQ(probe->Count("ZORELUIShow"), 2);
    EXPECT_TRUE(b->isShow);

    WTween::HideTween(false, std::span<const std::string>(names));  // the repeat passes over the hidden A
    Step();
    EXPECT_EQ(probe->Count("ZORELUIHide"), 1);
    EXPECT_TRUE(a->isHide && b->isHide);

    WTween::SetTweenTarget(names);
    EXPECT_TRUE(a->isShow && b->isShow);
}

TEST_F(WidgetTweenGroupTest, SingleComponentFormsLogANullItemAndRespectThePresentState)
{
    // Starts the count afresh, so the two errors expected below are one from each null call.
    log.Clear();
    // The cast picks the single-component form among the overloads.
    WTween::ShowTween(static_cast<WTween*>(nullptr), true);
    WTween::SetTweenHide(static_cast<WTween*>(nullptr));
    EXPECT_TRUE(log.Contains("Target Item is null. --> ", engine::LogLevel::Error));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);

    WTween* t = MakeTween("single");
    WTween::ShowTween(t, false);
    Step(1, 0.5);
    // Half of the one-second show has passed, so the scale is 0.5. A restart would put it back to
    // 0, which is what the call with true does next.
    WTween::ShowTween(t, false);  // already shown: not restarted
    EXPECT_NEAR(t->GetTransform()->GetLocalScale().x, 0.5f, 1e-3f);
    WTween::ShowTween(t, true);
    EXPECT_NEAR(t->GetTransform()->GetLocalScale().x, 0.0f, 1e-3f);
}

TEST_F(WidgetTweenGroupTest, CapturesCopyTheLiveValueIntoThePresetOfTheKind)
{
    GameObject* go = nullptr;
    WTween* alpha = MakeTween("alpha", &go);
    alpha->tweenType = Kind::CanvasGroupAlpha;
    // A marker unlike the alpha of 1 that a new canvas group has, so the capture is seen to
    // overwrite it.
    alpha->hideAlpha = 0.3f;
    ASSERT_EQ(go->GetComponent<engine::CanvasGroup>(), nullptr);
    alpha->UpdateHideValue();
    ASSERT_NE(go->GetComponent<engine::CanvasGroup>(), nullptr) << "a kind-5 capture adds a canvas group";
    EXPECT_FLOAT_EQ(alpha->hideAlpha, 1.0f) << "the new group's alpha";

    WTween* colour = MakeTween("colour");
    colour->tweenType = Kind::uiColor;
    // With no graphic to read from, the capture must leave the preset as it is. The channels
    // differ from one another and from plain white or black, so an overwrite would show.
    colour->showTargetColor = engine::Color(0.1f, 0.2f, 0.3f, 0.4f);
    colour->UpdateTargetValue();  // no graphic: unchanged
    EXPECT_FLOAT_EQ(colour->showTargetColor.g, 0.2f);
    WTween* fill = MakeTween("fill");
    fill->tweenType = Kind::FillAmount;
    fill->startFillAmont = 0.7f;
    fill->UpdateShowStartValue();  // no image: unchanged
    EXPECT_FLOAT_EQ(fill->startFillAmont, 0.7f);

    WTween* scale = MakeTween("scale");
    // Three different components would reveal a swapped or repeated axis. The kind is still
    // uiScale from the maker, which is why the capture lands in showStartScale.
    scale->GetTransform()->SetLocalScale(Vector3(3, 4, 5));
    WTween::UpdateShowStartValue(WTween::TweenList{scale, nullptr});
    EXPECT_EQ(scale->showStartScale, Vector3(3, 4, 5));

    // Live values are reachable by name, as content and tools set them.
    GameObject* imageObject = nullptr;
    WTween* image = MakeTween("image", &imageObject);
    auto* img = imageObject->AddComponent<engine::Image>();
    // Setting the field has to change the image itself, not just a stored number. 0.25 is exact in
    // binary, so nothing is lost between double and float.
    EXPECT_EQ(engine::TypeRegistry::SetField(image, "FillAmountValue", engine::Value(0.25)),
              engine::CallStatus::Called);
    EXPECT_FLOAT_EQ(img->GetFillAmount(), 0.25f);
    // Despite its name this field is written here, and the write changes the transform's scale at
    // once.
    EXPECT_EQ(engine::TypeRegistry::SetField(image, "GetScaleValue", engine::Value(Vector3(2, 2, 2))),
              engine::CallStatus::Called);
    EXPECT_EQ(imageObject->GetTransform()->GetLocalScale(), Vector3(2, 2, 2));
}

TEST_F(WidgetTweenGroupTest, ConfigurationCopyMapsTheRootAndKeepsTheTargetsOwnEndCallback)
{
    GameObject* sourceObject = nullptr;
    WTween* source = MakeTween("source", &sourceObject);
    GameObject* targetObject = nullptr;
    WTween* target = MakeTween("target", &targetObject);
    GameObject* elsewhere = GameObject::Create("elsewhere");

    // The values from here on are chosen to differ from the target's, so the checks after the copy
    // can tell a copied field from one left alone.
    source->showTime = 0.75f;
    source->isShow = true;
    source->isHideFromTarget = false;
    source->showTargetAlpha = 0.6f;
    source->showTargetFillAmont = 0.9f;
    source->useTweenOverCall = true;
    source->ShowOverNextIDToPlayer = "next";
    int sourceCallbacks = 0, targetCallbacks = 0;
    source->OverCallBack = [&] { ++sourceCallbacks; };
    target->OverCallBack = [&] { ++targetCallbacks; };
    int startEvents = 0;
    source->TweenStartEvent.AddListener([&] { ++startEvents; });

    struct Case {
        const char* name;
        GameObject* sourceRoot;
        GameObject* expected;
    };
    // An empty root stays empty, the source's own object turns into the target's own object, and a
    // foreign object is kept as it is. The copies go onto the same target one after another, so
    // each must also overwrite the root left by the one before.
    for (const Case& c : {Case{"none", nullptr, nullptr}, Case{"own object", sourceObject, targetObject},
                          Case{"another object", elsewhere, elsewhere}}) {
        SCOPED_TRACE(c.name);
        source->rootTarget = c.sourceRoot;
        WTween::PaterConfigureFromPrefabTween(target, source);
        EXPECT_EQ(target->rootTarget.Get(), c.expected);
    }
    EXPECT_EQ(target->tweenName, "source");
    EXPECT_FLOAT_EQ(target->showTime, 0.75f);
    EXPECT_TRUE(target->isShow);
    EXPECT_TRUE(target->useTweenOverCall);
    EXPECT_EQ(target->ShowOverNextIDToPlayer, "next");
    EXPECT_FLOAT_EQ(target->showTargetAlpha, 0.6f);
    EXPECT_TRUE(target->isHideFromTarget) << "not copied";
    EXPECT_FLOAT_EQ(target->showTargetFillAmont, 0.0f) << "fill presets are not copied";

    // The listener was added to the source alone, so the jump on the target can raise the count
    // only if the copy brought the event along.
    target->SetShow();
    EXPECT_EQ(startEvents, 1) << "the event list comes along";

    // The end of the target's animation runs the target's own callback, never the source's.
    target->rootTarget = nullptr;
    // The copy also brought the chaining switch and the name "next". Switching it off keeps the
    // chain out of this check of the callbacks.
    target->useTweenOverCall = false;
    target->Show();
    // The 1.5 s stepped here are twice the copied show time of 0.75 s, so the end of the play is
    // surely reached.
    Step(3, 0.5);
    EXPECT_EQ(targetCallbacks, 1);
    EXPECT_EQ(sourceCallbacks, 0);
    EXPECT_TRUE(static_cast<bool>(source->OverCallBack)) << "the source keeps its callback";

    // A null target must end in a logged warning that names the method, not in a crash.
    WTween::PaterConfigureFromPrefabTween(nullptr, source);
    EXPECT_TRUE(log.Contains("PaterConfigureFromPrefabTween", engine::LogLevel::Warning));
}

TEST_F(WidgetTweenGroupTest, ContentReachesTheComponentsByTheirRegisteredNames)
{
    GameObject* go = tween_test::MakeUiObject("content");
    // The component comes back as a base type, so the cast checks both that the name is registered
    // and that it stands for this class.
    auto* tween = dynamic_cast<WTween*>(go->AddComponent("Druvex.Widget.UITween"));
    ASSERT_NE(tween, nullptr);
    // Enum fields are given as text, so the spelling of the enumerators is part of what content
    // depends on. Renaming one breaks this call even if the rest still compiles.
    EXPECT_EQ(engine::TypeRegistry::SetFieldText(tween, "tweenType", "CanvasGroupAlpha"), engine::CallStatus::Called);
    EXPECT_EQ(tween->tweenType, Kind::CanvasGroupAlpha);
    EXPECT_EQ(engine::TypeRegistry::SetFieldText(tween, "showEase", "OutBack"), engine::CallStatus::Called);
    EXPECT_EQ(tween->showEase, engine::Ease::OutBack);
    EXPECT_EQ(engine::TypeRegistry::Call(tween, "SetTarget"), engine::CallStatus::Called);
    EXPECT_TRUE(tween->isShow);

    for (const char* type : {"UITween", "TweenSaver", "Druvex.Widget.UITweenList", "Druvex.Widget.UITBtnTrigger"})
        EXPECT_NE(go->AddComponent(type), nullptr) << type;
    const engine::TypeInfo* list = Eng().Types().Find("Druvex.Widget.UITweenList");
    ASSERT_NE(list, nullptr);
    const engine::FieldInfo* elements = list->FindField("elementList");
    ASSERT_NE(elements, nullptr);
    // The element type appears with its full nested name, so a change to the registered name of
    // either the list or its element shows up here.
    EXPECT_EQ(elements->typeName, "List<Druvex.Widget.UITweenList.TweenElement>");
}

}  // namespace
