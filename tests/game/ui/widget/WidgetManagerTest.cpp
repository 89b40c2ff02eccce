/*
 * Checks the widget manager's stack: what a push does to the old top, what a pop does to the entry
 * below, and when widget objects are reused or destroyed. A push may keep the old top as an entry
 * or replace it; a widget that leaves hides with a tween or at once, after which a pooled one
 * stays for the next push and an unpooled one is destroyed. Tests therefore look twice, right
 * after the call and again after Settle, when tweens have ended. Engine Refs are used where an
 * object may die, since they turn false once it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/widget/CompositieWidget.h"
#include "game/ui/widget/Widget.h"
#include "game/ui/widget/WidgetManager.h"
#include "game/ui/widget/WidgetPushData.h"
#include "tests/game/ui/widget/WidgetStackSupport.h"

using Druvex::Widget::CompositieWidget;
using Druvex::Widget::Widget;
using Druvex::Widget::WidgetManager;
using Druvex::Widget::WidgetName;
using Druvex::Widget::WidgetPushData;
using engine::LogLevel;
using stack_test::kCanvasWidget;
using stack_test::kTabA;
using stack_test::kTabB;

namespace {

// Gives the plain tests their own suite name; the parameterised ones below use separate fixtures
// on the same base.
class WidgetStackTest : public stack_test::StackFixture {};

TEST_F(WidgetStackTest, PushingTheIdOnTopReturnsTheTopAndChangesNothing)
{
    Widget* shop = Push(WidgetName::ShopPanle);
    // The flags differ from the first push on purpose. As the id is already on top they must have
    // no effect: no second init or show, and no new entry.
    Widget* again = Push(WidgetName::ShopPanle, false, true, true, true, false);
    EXPECT_EQ(again, shop);
    EXPECT_EQ(Probe(shop)->inits, 1);
    EXPECT_EQ(Probe(shop)->shows, 1);
    EXPECT_EQ(manager->nowStackSize(), 1);
    EXPECT_EQ(shop->GetTransform()->GetParent(), canvas->GetTransform());
    EXPECT_TRUE(shop->IsPoolOnLoad());
    EXPECT_FALSE(shop->IsDialogWidget());
}

// What a push does to the widget under it.
struct CoverCase {
    // Used as the test's suffix, so it must be unique and made of letters and digits, as
    // GoogleTest demands. The cases are filled by position, so reordering fields here means
    // reordering every case.
    const char* name;
    WidgetName first, second;
    // Arguments of the second push: whether a replaced widget hides with its tween, whether the
    // old top stays as an entry, and whether it stays interactable. The last one holds for
    // replaced widgets as well, so firstInteractable equals lastInteractive in each case.
    bool hideTween, lastActive, lastInteractive;
    std::vector<WidgetName> stack;  // after the push, top first
    bool firstShownAtOnce;          // the old top's object right after the push
    bool firstShownLater;           // ... once the tweens have ended
    bool firstInteractable;
};

class WidgetStackCoverTest : public stack_test::StackFixture, public testing::WithParamInterface<CoverCase> {};

// Takes one pair of widgets through a push and compares the old top right after it and once tweens
// are over. The first widget of a case has to be a pooled one: the test reads it after Settle,
// when an unpooled widget that was replaced would be destroyed.
TEST_P(WidgetStackCoverTest, OldTopIsKeptOrReplaced)
{
    const CoverCase& c = GetParam();
    Widget* first = Push(c.first);
    // Ends the first widget's show, so that what is seen later comes from the second push alone.
    Settle();
    engine::Ref<Widget> firstRef(first);
    Push(c.second, c.hideTween, c.lastActive, c.lastInteractive);
    EXPECT_EQ(StackIds(), c.stack);
    // Has to be an ASSERT: the checks after it use the raw pointer, which would dangle if the
    // widget had been destroyed.
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(Shown(first), c.firstShownAtOnce);
    EXPECT_EQ(Interactable(first), c.firstInteractable);
    Settle();
    ASSERT_TRUE(firstRef) << "a pooled widget stays";
    EXPECT_EQ(Shown(first), c.firstShownLater);
    EXPECT_EQ(manager->GetPooledWidget(c.first), first);
}

// The last case asks to keep the old top, with lastActive true, but both widgets are dialogs, so
// only DailyPanel remains in the stack. LevelSelectPanel still gets its hide tween: shown right
// after the push, hidden later.
INSTANTIATE_TEST_SUITE_P(Cases, WidgetStackCoverTest,
                         testing::Values(CoverCase{"KeptNotInteractable",
                                                   WidgetName::ShopPanle,
                                                   WidgetName::SettingPanel,
                                                   true,
                                                   true,
                                                   false,
                                                   {WidgetName::SettingPanel, WidgetName::ShopPanle},
                                                   true,
                                                   true,
                                                   false},
                                         CoverCase{"KeptInteractable",
                                                   WidgetName::ShopPanle,
                                                   WidgetName::SettingPanel,
                                                   true,
                                                   true,
                                                   true,
                                                   {WidgetName::SettingPanel, WidgetName::ShopPanle},
                                                   true,
                                                   true,
                                                   true},
                                         CoverCase{"ReplacedWithHideTween",
                                                   WidgetName::ShopPanle,
                                                   WidgetName::SettingPanel,
                                                   true,
                                                   false,
                                                   false,
                                                   {WidgetName::SettingPanel},
                                                   true,
                                                   false,
                                                   false},
                                         CoverCase{"ReplacedAtOnce",
                                                   WidgetName::ShopPanle,
                                                   WidgetName::SettingPanel,
                                                   false,
                                                   false,
                                                   true,
                                                   {WidgetName::SettingPanel},
                                                   false,
                                                   false,
                                                   true},
                                         CoverCase{"DialogOverDialogReplacesEvenWhenKept",
                                                   WidgetName::LevelSelectPanel,
                                                   WidgetName::DailyPanel,
                                                   true,
                                                   true,
                                                   true,
                                                   {WidgetName::DailyPanel},
                                                   true,
                                                   false,
                                                   true}),
                         [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// A replaced widget that is not pooled used to stay hidden for ever, a new one made at each push.
TEST_F(WidgetStackTest, ReplacedUnpooledWidgetIsDestroyedOnceItsHideEnds)
{
    // Held by Ref because the test is about the moment the object dies, which a raw pointer could
    // not tell.
    engine::Ref<Widget> setting(Push(WidgetName::SettingPanel));
    Settle();
    Push(WidgetName::ShopPanle);
    ASSERT_TRUE(setting) << "still hiding";
    EXPECT_TRUE(Shown(setting.Get()));
    Settle();
    EXPECT_FALSE(setting);
    EXPECT_EQ(manager->GetPooledWidget(WidgetName::SettingPanel), nullptr);

    // Without a hide tween, or without an own tween, it goes at once.
    engine::Ref<Widget> second(Push(WidgetName::SettingPanel));
    // The second argument turns the hide tween off, so there is nothing to wait for and the Ref is
    // false without a Step.
    Push(WidgetName::ShopPanle, false);
    EXPECT_FALSE(second);
    engine::Ref<Widget> bar(Push(WidgetName::TopBar));
    // The hide tween is not turned off here, but TopBar has no tween of its own, so it goes as
    // quickly as in the case before.
    Push(WidgetName::ShopPanle);
    EXPECT_FALSE(bar);
    Step();
    // ShopPanle was pushed three times and is the one pooled widget, so a single entry proves that
    // its instance was reused and that the others left nothing behind.
    EXPECT_EQ(manager->m_pooledWidgets.size(), 1u);
}

TEST_F(WidgetStackTest, PooledWidgetComesBackAsTheSameInstance)
{
    Widget* shop = Push(WidgetName::ShopPanle);
    manager->Pop(true);
    Settle();
    EXPECT_FALSE(Shown(shop));
    // Reuse saves the creation only: Init and show run again for the pooled instance, hence two of
    // each. The last flag moves it to the front of its siblings.
    EXPECT_EQ(Push(WidgetName::ShopPanle, true, false, false, true), shop);
    EXPECT_EQ(Probe(shop)->inits, 2);
    EXPECT_EQ(Probe(shop)->shows, 2);
    EXPECT_EQ(shop->GetTransform()->GetSiblingIndex(), 0) << "re-ordered as first child";

    // An id standing below the top can be pushed again: two entries, one instance.
    Push(WidgetName::SettingPanel, true, true);
    // Entries 0 and 2 now refer to the same object, so changing the widget through one of them
    // changes it for both.
    EXPECT_EQ(Push(WidgetName::ShopPanle, true, true), shop);
    EXPECT_EQ(StackIds(),
              (std::vector<WidgetName>{WidgetName::ShopPanle, WidgetName::SettingPanel, WidgetName::ShopPanle}));
}

// Pushed again while its hide still runs, the pooled widget used to be deactivated when that hide
// ended and to stand on top inactive.
TEST_F(WidgetStackTest, PooledWidgetPushedDuringItsHideStaysShown)
{
    Widget* shop = Push(WidgetName::ShopPanle);
    Settle();
    manager->Pop(true);
    // Long enough for the hide to have begun, too short for it to end. The Settle after the push
    // then runs past the time at which the old hide would have finished.
    Step(10);
    EXPECT_EQ(Push(WidgetName::ShopPanle), shop);
    Settle();
    EXPECT_TRUE(Shown(shop));
    EXPECT_TRUE(shop->IsActive());
    EXPECT_NEAR(Alpha(shop), 1.0f, 1e-3f);
    EXPECT_EQ(manager->GetTopWidget(), shop);
}

// Pop re-shows the entry below: snapped to its shown state, or with its show tween when it is a
// dialog and the flag is set; the popped widget goes with its hide.
struct PopCase {
    const char* name;
    WidgetName below;
    bool showTween;
    // Whether the entry below fades in, which makes its alpha low after one step, or jumps to its
    // shown state. Both a dialog and the flag are needed, so one case of three has it true.
    bool belowAnimates;
};

class WidgetStackPopTest : public stack_test::StackFixture, public testing::WithParamInterface<PopCase> {};

TEST_P(WidgetStackPopTest, EntryBelowIsShownAgain)
{
    const PopCase& c = GetParam();
    Widget* below = Push(c.below);
    Settle();
    // Keeps the widget below as an entry but makes it not interactable, so the check after the pop
    // proves that Pop gives this back.
    Push(WidgetName::SettingPanel, true, true, false);
    // Without this the alpha would still be 1 from the first show, and snapping could not be told
    // from a tween.
    below->GetCanvasGroup()->SetAlpha(0.0f);  // as a show from scratch would start
    manager->Pop(c.showTween);
    EXPECT_TRUE(Interactable(below));
    EXPECT_TRUE(below->IsActive());
    // One step separates the two ways: a snap has reached 1 within 1e-3, while a tween started
    // from 0 must still be under 0.5. After Settle both end at 1.
    Step();
    if (c.belowAnimates)
        EXPECT_LT(Alpha(below), 0.5f);
    else
        EXPECT_NEAR(Alpha(below), 1.0f, 1e-3f);
    Settle();
    EXPECT_NEAR(Alpha(below), 1.0f, 1e-3f);
    EXPECT_EQ(StackIds(), std::vector<WidgetName>{c.below});
}

INSTANTIATE_TEST_SUITE_P(Cases, WidgetStackPopTest,
                         testing::Values(PopCase{"PlainSnaps", WidgetName::ShopPanle, true, false},
                                         PopCase{"DialogWithFlagAnimates", WidgetName::LevelSelectPanel, true, true},
                                         PopCase{"DialogWithoutFlagSnaps", WidgetName::LevelSelectPanel, false, false}),
                         [](const testing::TestParamInfo<PopCase>& info) { return std::string(info.param.name); });

TEST_F(WidgetStackTest, PoppedUnpooledWidgetIsDestroyedWhenItsHideEnds)
{
    engine::Ref<Widget> setting(Push(WidgetName::SettingPanel));
    // The entry leaves the stack at once, while the object lives on until its hide ends. The size
    // is therefore 0 while the Ref still holds.
    manager->Pop(true);
    EXPECT_TRUE(setting) << "its hide is still running";
    EXPECT_EQ(manager->nowStackSize(), 0);
    Settle();
    EXPECT_FALSE(setting);

    engine::Ref<Widget> bar(Push(WidgetName::TopBar));
    manager->Pop(true);
    EXPECT_FALSE(bar) << "without an own tween it goes at once";
    EXPECT_TRUE(manager->m_pooledWidgets.empty());
}

TEST_F(WidgetStackTest, PopByIdBelowTheTopLeavesTheTopAlone)
{
    Push(WidgetName::ShopPanle);
    Widget* top = Push(WidgetName::SettingPanel, true, true, false);
    // Serves as a marker: showing an entry again makes it interactable, so if the value is still
    // false later, the top was not touched.
    top->GetCanvasGroup()->SetInteractable(false);
    manager->Pop(WidgetName::ShopPanle, true);
    EXPECT_EQ(StackIds(), std::vector<WidgetName>{WidgetName::SettingPanel});
    EXPECT_FALSE(Interactable(top));
    Settle();
    EXPECT_TRUE(Shown(top));

    // SetPopOver drops at once and re-shows nothing.
    Widget* shop = Push(WidgetName::ShopPanle, true, true);
    // ShopPanle is on top this time, where a Pop would show SettingPanel again and make it
    // interactable. The checks need no Step, as the widget is hidden without a tween.
    manager->SetPopOver(WidgetName::ShopPanle);
    EXPECT_FALSE(Shown(shop));
    EXPECT_EQ(StackIds(), std::vector<WidgetName>{WidgetName::SettingPanel});
    EXPECT_FALSE(Interactable(top));
}

TEST_F(WidgetStackTest, PopAllWidgetsEmptiesTheStack)
{
    Push(WidgetName::ShopPanle);
    Push(WidgetName::SettingPanel, true, true);
    Push(WidgetName::DailyPanel, true, true);
    manager->PopAllWidgets();
    EXPECT_EQ(manager->nowStackSize(), 0);
    // An index outside the stack gives null, not a failure: -1 and 0 on an empty stack, and 1 when
    // there is a single entry.
    EXPECT_EQ(manager->GetWidget(-1), nullptr);
    EXPECT_EQ(manager->GetWidget(0), nullptr);
    Push(WidgetName::ShopPanle);
    EXPECT_NE(manager->GetWidget(0), nullptr);
    EXPECT_EQ(manager->GetWidget(1), nullptr);
}

TEST_F(WidgetStackTest, StackMessagesAndDebugLines)
{
    // Popping from an empty stack, by id or not, and asking for an id that is not in it are
    // ordinary messages, not errors. The error count has to be checked before debugLog is turned
    // on, since the debug lines are logged as errors.
    manager->Pop(true);
    EXPECT_TRUE(log.Contains("<color=red>There is no more Widget in stack:</color> -> "));
    manager->Pop(WidgetName::ShopPanle, true);
    manager->SetPopOver(WidgetName::ShopPanle);
    EXPECT_TRUE(log.Contains("<color=red>There is no more item in stack:</color>"));
    Push(WidgetName::ShopPanle);
    manager->Pop(WidgetName::SettingPanel, true);
    EXPECT_TRUE(log.Contains("<color=red>There is no Active Widget by this Id:</color> SettingPanel"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    manager->debugLog = true;
    Push(WidgetName::SettingPanel);
    manager->Pop(true);
    // The stack is already empty here: SettingPanel replaced ShopPanle and was then popped. The
    // debug line is expected all the same, so it does not depend on finding the entry.
    manager->Pop(WidgetName::ShopPanle, false);
    EXPECT_TRUE(log.Contains("start PushSettingPanel --> Time :", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Pop True -> Time ", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Pop ShopPanle -> False -> Time ", LogLevel::Error));
}

TEST_F(WidgetStackTest, MissingDatabaseOrRecordChangesNothing)
{
    Widget* shop = Push(WidgetName::ShopPanle);
    // An id without a record must fail before the old top is touched; otherwise ShopPanle would be
    // hidden or replaced with nothing to take its place.
    EXPECT_EQ(Push(static_cast<WidgetName>(77)), nullptr);
    EXPECT_EQ(StackIds(), std::vector<WidgetName>{WidgetName::ShopPanle});
    EXPECT_TRUE(Shown(shop));
    EXPECT_TRUE(log.Contains("There is no WidgetData by this Id:", LogLevel::Error));

    manager->m_database.reset();  // the test content has no asset at "WidgetDatabase"
    EXPECT_EQ(manager->GetWidgetData(WidgetName::SettingPanel), nullptr);
    EXPECT_TRUE(log.Contains("Didn't Find Target Widget prefab :SettingPanel", LogLevel::Error));
}

TEST_F(WidgetStackTest, ManagerSetUp)
{
    EXPECT_EQ(manager->m_parent.Get(), canvas->GetTransform());
    EXPECT_EQ(WidgetManager::Instance(), manager);

    // A second manager destroys its own object; the first stays the instance.
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("Second"));
    // The duplicate destroys its object while it is being added, so the returned component must
    // not be used; the Ref is checked instead.
    second->AddComponent<WidgetManager>();
    EXPECT_FALSE(second);
    EXPECT_EQ(WidgetManager::Instance(), manager);

    // Without a parent: an error and no set-up.
    engine::DestroyImmediate(manager->GetGameObject());
    // The parent is found by its tag, so taking the tag away leaves the canvas in place but makes
    // the search fail.
    canvas->SetTag("Untagged");
    // Drops earlier messages, so that the error found below can only come from the new manager.
    log.Clear();
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<WidgetManager>();
    EXPECT_EQ(WidgetManager::Instance(), bare) << "found again after the first one is gone";
    EXPECT_TRUE(
        log.Contains("<color=red>Create new tag Parent & assign it to Canvas(parent):</color>", LogLevel::Error));
}

TEST_F(WidgetStackTest, WidgetsLandUnderTheLastShownWidgetCanvas)
{
    // This widget brings its own canvas. It is not put under the main one and is remembered in
    // additionParent as a possible parent for later pushes.
    Widget* own = Push(kCanvasWidget);
    EXPECT_EQ(own->GetTransform()->GetParent(), nullptr) << "a canvas of its own keeps its parent";
    ASSERT_EQ(manager->additionParent.size(), 1u);
    Widget* shop = Push(WidgetName::ShopPanle, true, true);
    EXPECT_EQ(shop->GetTransform()->GetParent(), own->GetTransform());

    manager->Pop(false);
    // A hidden canvas is passed over when a parent is chosen, so SettingPanel lands under the main
    // canvas although the hidden one is still listed.
    own->SetHide();
    Widget* setting = Push(WidgetName::SettingPanel);
    EXPECT_EQ(setting->GetTransform()->GetParent(), canvas->GetTransform());
    EXPECT_EQ(manager->additionParent.size(), 1u) << "listed once";
}

TEST_F(WidgetStackTest, CompositeTabsThroughThePushRequest)
{
    // The request names the tab as its id and the composite in compositieId. The tab has no record
    // of its own, so the composite is pushed and opened on that tab.
    WidgetPushData tab(kTabB, true, false, false, false, true);
    tab.compositieId = WidgetName::ModesSelectPanel;
    auto* composite = dynamic_cast<CompositieWidget*>(manager->Push(&tab));
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->currentElement.id, kTabB);
    // The top answers to two ids, the composite's and its current tab's, but not to that of
    // another tab. CheckWidget does not look into tabs, so it is false for kTabB even though that
    // tab is open.
    EXPECT_TRUE(manager->CheckTopWidget(kTabB));
    EXPECT_TRUE(manager->CheckTopWidget(WidgetName::ModesSelectPanel));
    EXPECT_FALSE(manager->CheckTopWidget(kTabA));
    EXPECT_FALSE(manager->CheckWidget(kTabB));
    EXPECT_TRUE(composite->currentElement.tabButton->choosed);

    // An id with a record of its own is pushed as itself.
    WidgetPushData shop(WidgetName::ShopPanle, true, true, false, false, true);
    // The composite id is ignored for pushing because ShopPanle has a record. It still comes first
    // in the ToString text, and the open composite keeps its current tab.
    shop.compositieId = WidgetName::ModesSelectPanel;
    EXPECT_EQ(shop.ToString(), "ModesSelectPanel, ShopPanle, True, True, False");
    Widget* pushed = manager->Push(&shop);
    EXPECT_EQ(pushed->Id(), WidgetName::ShopPanle);
    EXPECT_EQ(composite->currentElement.id, kTabB);
    EXPECT_EQ(manager->Push(nullptr), nullptr);
}

TEST_F(WidgetStackTest, UnWindStackDestroysEveryInstance)
{
    engine::Ref<Widget> shop(Push(WidgetName::ShopPanle));
    engine::Ref<Widget> setting(Push(WidgetName::SettingPanel, true, true));
    // Goes further than PopAllWidgets, which leaves pooled widgets for reuse: the pooled ShopPanle
    // is destroyed too, the pool is emptied, and no hide is waited for.
    manager->UnWindStack();
    EXPECT_FALSE(shop);
    EXPECT_FALSE(setting);
    EXPECT_EQ(manager->nowStackSize(), 0);
    EXPECT_TRUE(manager->m_pooledWidgets.empty());
}

}  // namespace
