/*
 * Checks the buttons that drive the widget stack: pushing and popping, caching and restoring the
 * stack, going back one step, and displays that depend on what is on top. Buttons are built under
 * the fixture's canvas and pressed through their engine Button, or their handler is called
 * directly; the outcome is then read from the manager, where index 0 is the top. Displays that
 * follow the stack are read after a Step, and Settle lets tweens end before final visibility is
 * checked. The widget cache is static, so the cache button and the back button work on the same
 * entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ChangeScene.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/LevelAndScenePanelControl.h"
#include "game/ui/ThreeStateButton.h"
#include "game/ui/widget/CompositieWidget.h"
#include "game/ui/widget/MainBackButton.h"
#include "game/ui/widget/WidgetButton.h"
#include "game/ui/widget/WidgetConflictDetect.h"
#include "game/ui/widget/WidgetPopAndCacheButton.h"
#include "game/ui/widget/popButton.h"
#include "tests/game/ui/widget/WidgetStackSupport.h"

using Druvex::Widget::CompositieWidget;
using Druvex::Widget::Widget;
using Druvex::Widget::WidgetName;
using Druvex::Widget::WidgetPushData;
using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using stack_test::kTabA;
using stack_test::kTabB;

namespace {

/// Counts the "SetAllUnchoosed" notifications it observes.
class UnchooseProbe : public engine::Behaviour {
public:
    int count = 0;
    void SetAllUnchoosed() { ++count; }
    // AddObserver is given the method as the string "SetAllUnchoosed", so the name bound here has
    // to match it exactly; otherwise count would stay at 0.
    static void Reflect(engine::TypeBuilder<UnchooseProbe>& t)
    {
        t.Method("SetAllUnchoosed", &UnchooseProbe::SetAllUnchoosed);
    }
};

class WidgetButtonsTest : public stack_test::StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        // Done in set-up so that the type is known before a test body adds an UnchooseProbe.
        Eng().Types().Register<UnchooseProbe, engine::Behaviour>("StackTest.UnchooseProbe");
    }
    void TearDown() override { StackFixture::TearDown(); }
    // Builds a T under the fixture's canvas. The Button is added before T, so it is already on the
    // object when T arrives, and Click needs it there too.
    template <class T>
    T* MakeButton(const std::string& name)
    {
        GameObject* go = GameObject::CreateWithTransform(name, "RectTransform");
        go->GetTransform()->SetParent(canvas->GetTransform(), false);
        go->AddComponent<engine::Button>();
        return go->AddComponent<T>();
    }
    // Goes through the Button's Press instead of calling the handler, so the link between the two
    // is tested as well.
    static void Click(engine::Behaviour* owner) { owner->GetComponent<engine::Button>()->Press(); }
};

TEST_F(WidgetButtonsTest, WidgetButtonPushesOrPopsItsWidget)
{
    auto* button = MakeButton<WidgetButton>("ShopButton");
    button->widgetData = WidgetPushData(WidgetName::ShopPanle, true, true, false, false, true);
    button->actionDelayTime = 0.5f;
    Click(button);
    // The 0.5 delay has to run out between step 20 and step 35: nothing may be pushed after the
    // first 20, and the panel must be on top after 15 more.
    Step(20);
    EXPECT_EQ(manager->nowStackSize(), 0) << "waits its delay";
    Step(15);
    EXPECT_TRUE(manager->CheckTopWidget(WidgetName::ShopPanle));

    button->actionDelayTime = 0.0f;
    Click(button);
    Step();
    EXPECT_EQ(manager->nowStackSize(), 0) << "its widget on top: popped";

    // In the stack but not on top: pushed (on top again). Without toggling: always pushed.
    Push(WidgetName::ShopPanle);
    Push(WidgetName::SettingPanel, true, true);
    // ShopPanle is in the stack, but SettingPanel is on top, so the toggle pushes instead of
    // popping. SettingPanel is kept, which gives the three entries expected below.
    button->OnButtonClick();
    EXPECT_TRUE(manager->CheckTopWidget(WidgetName::ShopPanle));
    button->togglePushAndPopClick = false;
    // With the toggle off this is a push of the id already on top, which the stack ignores. Three
    // entries therefore remain; a pop would have left two.
    button->OnButtonClick();
    EXPECT_EQ(StackIds(),
              (std::vector<WidgetName>{WidgetName::ShopPanle, WidgetName::SettingPanel, WidgetName::ShopPanle}));

    // Popping takes whatever is on top.
    Push(WidgetName::DailyPanel, true, true);
    button->OnPopClick();
    EXPECT_TRUE(manager->CheckTopWidget(WidgetName::ShopPanle));
}

TEST_F(WidgetButtonsTest, StateDisplayFollowsTheTopAndCompositeTabs)
{
    auto* button = MakeButton<WidgetButton>("TabButton");
    auto* state = button->GetGameObject()->AddComponent<ThreeStateButton>();
    button->widgetStateItem = state;
    // The button watches a tab's id, not the composite's. The composite on top counts as kTabA
    // only while that tab is its current one, so switching to kTabB must clear the state although
    // the stack itself is unchanged.
    button->widgetData.id = kTabA;
    WidgetPushData open(kTabA, true, false, false, false, true);
    open.compositieId = WidgetName::ModesSelectPanel;
    auto* composite = dynamic_cast<CompositieWidget*>(manager->Push(&open));
    ASSERT_NE(composite, nullptr);
    Step();
    EXPECT_TRUE(state->choosed);
    composite->ChangeToWidget(kTabB, true, true);
    Step();
    EXPECT_FALSE(state->choosed);
}

TEST_F(WidgetButtonsTest, PopButtonReplacesTheTopAndFiresItsEvent)
{
    // No widget id is set on the button; the object name "Shop" and the listener are all the test
    // supplies.
    auto* button = MakeButton<popButton>("Shop");
    int fired = 0;
    button->btnShow.AddListener([&] { ++fired; });
    Widget* setting = Push(WidgetName::SettingPanel);
    Click(button);
    EXPECT_EQ(StackIds(), std::vector<WidgetName>{WidgetName::ShopPanle});
    // Read without a Step in between: SettingPanel is not pooled, so the object would be gone once
    // its hide had ended.
    EXPECT_FALSE(Interactable(setting));
    EXPECT_EQ(fired, 1);
}

// Open means on top (or the current tab of a composite on top); without requireTopWidget also
// anywhere in the stack.
TEST_F(WidgetButtonsTest, ConflictDetectFollowsTheListedWidgets)
{
    GameObject* shown = GameObject::Create("ShownWhileAvailable");
    GameObject* inverse = GameObject::Create("ShownWhileNot");
    auto* rect = GameObject::CreateWithTransform("Moved", "RectTransform")->GetComponent<engine::RectTransform>();
    auto* detect = GameObject::Create("Detect")->AddComponent<WidgetConflictDetect>();
    detect->setActiveItems = {shown};
    detect->setInverseActiveItems = {inverse};
    detect->scaleItems = {rect};
    detect->positionItems = {rect};
    detect->unAvailableStateScale = Vector3(0, 0, 0);
    detect->unAvailableStatePosition = Vector3(5, 6, 0);
    detect->conflictWidgets = {WidgetName::ShopPanle};

    // The two settings of a case and the outcome they must give. A listed widget below the top
    // blocks only when requireTop is off, so {true, false} is the one available combination.
    struct Case {
        bool requireTop;
        bool shopOnTop;
        bool available;
    };
    // One detector and one rect go through all four cases in this order. The second case thus also
    // proves that scale and position return to 1 and 0 after the first has set them to 0 and (5,
    // 6, 0).
    for (Case c :
         {Case{true, true, false}, Case{true, false, true}, Case{false, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "requireTop " << c.requireTop << ", shop on top " << c.shopOnTop);
        // Each case starts from an empty stack, so entries of the previous one cannot decide the
        // result.
        manager->PopAllWidgets();
        Push(WidgetName::ShopPanle);
        if (!c.shopOnTop) Push(WidgetName::SettingPanel, true, true);
        detect->requireTopWidget = c.requireTop;
        Step();
        EXPECT_EQ(detect->stateFlag, c.available);
        EXPECT_EQ(shown->ActiveSelf(), c.available);
        EXPECT_EQ(inverse->ActiveSelf(), !c.available);
        EXPECT_EQ(rect->GetLocalScale(), c.available ? Vector3(1, 1, 1) : Vector3(0, 0, 0));
        EXPECT_EQ(rect->GetAnchoredPosition3D(), c.available ? Vector3(0, 0, 0) : Vector3(5, 6, 0));
    }
}

TEST_F(WidgetButtonsTest, CacheAndRestoreRebuildTheStack)
{
    Widget* bottom = Push(WidgetName::LevelSelectPanel);
    // The last two flags leave the widget below interactable and make this one the first child.
    // Both must survive caching, as the checks after the restore show. It also stands between two
    // dialogs, which would otherwise replace one another.
    Widget* middle = Push(WidgetName::ShopPanle, true, true, true, true);
    Push(WidgetName::DailyPanel, true, true, false);
    Settle();
    auto* button = MakeButton<WidgetPopAndCacheButton>("Cache");

    Click(button);
    EXPECT_EQ(manager->nowStackSize(), 0);
    ASSERT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 3);
    // With false the call only reports that a cache is waiting. It must not restore anything,
    // since the next click still has all three entries to push.
    EXPECT_TRUE(WidgetPopAndCacheButton::CheckPushCacheWidgets(false));

    // The same button now restores, because a cache exists. The order must match the old stack,
    // with DailyPanel on top again.
    Click(button);
    EXPECT_EQ(StackIds(),
              (std::vector<WidgetName>{WidgetName::DailyPanel, WidgetName::ShopPanle, WidgetName::LevelSelectPanel}));
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 0);
    EXPECT_EQ(manager->GetWidget(2), bottom) << "pooled: the same instance";
    EXPECT_EQ(manager->GetWidget(1), middle);
    EXPECT_TRUE(Interactable(bottom)) << "the middle widget left it interactable";
    EXPECT_FALSE(Interactable(middle)) << "the top did not";
    EXPECT_EQ(middle->GetTransform()->GetSiblingIndex(), 0) << "first child again";
    Step();
    EXPECT_LT(Alpha(manager->GetTopWidget()), 0.5f) << "shown with its tween";
    Settle();
    EXPECT_TRUE(Shown(bottom));
    EXPECT_TRUE(Shown(middle));

    // Caching twice without restoring logs and puts the new entries in front.
    WidgetPopAndCacheButton::CacheWidgets();
    Push(WidgetName::SettingPanel);
    // The three earlier entries stay in the cache and SettingPanel joins them in front, making
    // four.
    WidgetPopAndCacheButton::CacheWidgets();
    EXPECT_TRUE(
        log.Contains("Already Cache widgets before, Please push it before cache widgets again", LogLevel::Error));
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgets.front().id, WidgetName::SettingPanel);

    // Restoring while other widgets stand pushes on top of them.
    Push(WidgetName::TopBar);
    // Restores the four cached entries above TopBar, so the size is 1 + 4 = 5 and TopBar sits at
    // index 4. The result is false although widgets were pushed.
    EXPECT_FALSE(WidgetPopAndCacheButton::CheckPushCacheWidgets(true));
    EXPECT_EQ(manager->nowStackSize(), 5);
    EXPECT_EQ(manager->GetWidget(4)->Id(), WidgetName::TopBar);
}

// One back click, one step: restore the cache, pop, hide the level map, change scene, or nothing.
TEST_F(WidgetButtonsTest, BackButtonTakesTheFirstStepThatApplies)
{
    auto* probe = GameObject::Create("TopBar")->AddComponent<UnchooseProbe>();
    NotificationCenter::DefaultCenter()->AddObserver(probe, "SetAllUnchoosed");
    auto* map = GameObject::Create("LevelMap")->AddComponent<LevelAndScenePanelControl>();
    Step();
    map->Show();
    auto* back = MakeButton<MainBackButton>("Back");

    Push(WidgetName::ShopPanle);
    WidgetPopAndCacheButton::CacheWidgets();
    Push(WidgetName::SettingPanel);
    Push(WidgetName::DailyPanel, true, true);
    // Waits before each press, because a press too soon after an accepted one is dropped and would
    // shift the whole sequence.
    auto clickLater = [&] {
        Step(61);  // past the double-click guard
        Click(back);
    };

    clickLater();
    EXPECT_EQ(StackIds(), std::vector<WidgetName>{WidgetName::SettingPanel}) << "one pop per click";
    clickLater();
    EXPECT_EQ(manager->nowStackSize(), 0);
    // The cache was filled before the two pushes, yet both earlier clicks popped: an open stack
    // comes before a waiting cache.
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 1) << "not waiting while the stack was open";
    clickLater();
    EXPECT_EQ(StackIds(), std::vector<WidgetName>{WidgetName::ShopPanle}) << "the cache restored";
    // Two clicks: the first pops the restored ShopPanle, the second finds the stack and the cache
    // empty and hides the map.
    clickLater();
    clickLater();
    EXPECT_FALSE(map->isShow) << "the shown level map hidden by one click";
    EXPECT_FALSE(ChangeScene::IsChanging());
    EXPECT_TRUE(MainBackButton::NeedBackButton("Cover"));
    clickLater();
    GameObject* changer = GameObject::Find("changer");
    ASSERT_NE(changer, nullptr) << "the fade-over scene change";
    EXPECT_EQ(changer->GetComponent<ChangeScene>()->loadName, "Cover");
    EXPECT_EQ(changer->GetComponent<ChangeScene>()->addtime, 2.0f);
    // Six clicks so far, each with one notification: two pops, the restore, another pop, hiding
    // the map and the scene change.
    EXPECT_EQ(probe->count, 6);

    EXPECT_FALSE(MainBackButton::NeedBackButton(""));
    EXPECT_FALSE(MainBackButton::OnBackAction(back, ""));
    EXPECT_EQ(probe->count, 7) << "posted when nothing is done, too";
}

TEST_F(WidgetButtonsTest, BackButtonDropsADoubleClick)
{
    auto* back = MakeButton<MainBackButton>("Back");
    Push(WidgetName::ShopPanle);
    Push(WidgetName::SettingPanel, true, true);
    Step(61);
    Click(back);
    Step(30);
    Click(back);
    EXPECT_EQ(manager->nowStackSize(), 1);
    EXPECT_TRUE(log.Contains("Ignore Double Click", LogLevel::Error));
    // Now 61 steps have passed since the accepted click but only 31 since the dropped one. The
    // click must work, so a dropped click does not restart the guard.
    Step(31);
    Click(back);
    EXPECT_EQ(manager->nowStackSize(), 0);
}

TEST_F(WidgetButtonsTest, BackButtonHidesItselfWhenThereIsNothingToUndo)
{
    auto* back = MakeButton<MainBackButton>("Back");
    back->checkifNeedItem = true;
    // An empty scene name removes the last possible step; with no widget on the stack either, the
    // button has nothing to do. Pushing ShopPanle gives it a step again.
    back->backSceneName = "";
    GameObject* instead = GameObject::Create("Instead");
    back->conflitItems = {instead};
    Step();
    EXPECT_EQ(back->GetTransform()->GetLocalScale(), Vector3(0, 0, 0));
    EXPECT_TRUE(instead->ActiveSelf());
    Push(WidgetName::ShopPanle);
    Step();
    EXPECT_EQ(back->GetTransform()->GetLocalScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(instead->ActiveSelf());
}

TEST_F(WidgetButtonsTest, CompositeFallsBackToTheFirstVisibleTab)
{
    WidgetPushData open(kTabB, true, false, false, false, true);
    open.compositieId = WidgetName::ModesSelectPanel;
    auto* composite = dynamic_cast<CompositieWidget*>(manager->Push(&open));
    ASSERT_NE(composite, nullptr);
    Widget* tabA = composite->GetTabWidget(kTabA)->tabWidget.Get();
    Widget* tabB = composite->GetTabWidget(kTabB)->tabWidget.Get();
    Settle();
    EXPECT_FALSE(Shown(tabA)) << "tabs start hidden";
    EXPECT_TRUE(Shown(tabB));

    // Hiding the current tab also hides its tab button and makes the composite choose another:
    // kTabA is the only one left.
    composite->ToggleTabWidget(tabB, false);
    EXPECT_FALSE(composite->GetTabWidget(kTabB)->tabButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(composite->currentElement.id, kTabA);
    Settle();
    EXPECT_TRUE(Shown(tabA));
    EXPECT_FALSE(Shown(tabB));

    composite->ToggleTabWidget(tabA, false);
    EXPECT_EQ(composite->currentElement.id, kTabA) << "no visible tab: the current one stays";

    // An id that is not among the tabs must be reported as an error.
    composite->ChangeToWidget(static_cast<WidgetName>(55), true, true);
    EXPECT_TRUE(log.Contains(" -> Didn't contain target widget :55 -> ", LogLevel::Error));
}

}  // namespace
