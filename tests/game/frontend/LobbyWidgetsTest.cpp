// The garage's lobby widgets on the shipped scene: pushed and popped through its widget stack by
// their buttons, and the mode panel's way into a level.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/GDECarData.h"
#include "game/core/SoundSetting.h"
#include "game/core/TimeManager.h"
#include "game/frontend/CoinItem.h"
#include "game/frontend/DailyBonusControl.h"
#include "game/frontend/Garage.h"
#include "game/frontend/GetRewardAnim.h"
#include "game/frontend/LevelAndScenePanelControl.h"
#include "game/frontend/ModeSelect_Career.h"
#include "game/frontend/ModeSelect_FreeRide.h"
#include "game/ui/ThreeStateButton.h"
#include "game/ui/UITween.h"
#include "game/ui/widget/WidgetManager.h"
#include "game/ui/widget/WidgetName.h"
#include "tests/game/frontend/FrontendTestSupport.h"
#include "tests/support/AdWait.h"

namespace {

using Druvex::Widget::WidgetManager;
using Druvex::Widget::WidgetName;

// Fixture for tests that act through simulated taps. The lookup helpers return values that no
// valid state has when something is missing, so an absent object fails the comparison and does not
// crash the test.
class LobbyWidgetsTest : public frontend_test::FrontendTest {
protected:
    // Returns void because it uses ASSERT, which leaves only this helper and not the calling test.
    // Waiting out a leftover ad comes before the load, since an ad from the previous scene could
    // still cover the new one.
    void OpenGarage()
    {
        testing_support::WaitOutOpenAd([this] { Step(1, 0.02); });  // one left open by the last scene
        ASSERT_TRUE(Rt().Scenes().LoadScene("Garage"));
        Step(2, 0.02);
    }
    // Sends the tap through the input system, so a covered or missing button fails as it would for
    // a player. The 20 steps of 0.02 s leave 0.4 s for the press and the panel's animation, after
    // which callers can check the result at once.
    void Tap(const std::string& path)
    {
        testing_support::WaitOutOpenAd([this] { Step(1, 0.02); });  // an open ad takes every tap
        auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
        runner->Run(engine::InputScript().Tap(path));
        Step(20, 0.02);  // the tap, then the panel's tween
        EXPECT_EQ(runner->FailedSteps(), 0) << path;
    }
    static bool OnTop(WidgetName id)
    {
        WidgetManager* stack = WidgetManager::Instance();
        return stack && stack->CheckTopWidget(id);
    }
    // Gives -1 when there is no widget manager, which keeps that case apart from an empty stack at
    // 0.
    static int Depth() { return WidgetManager::Instance() ? WidgetManager::Instance()->nowStackSize() : -1; }
    // A missing object gives -1 on each axis, which matches neither the 0 of a hidden widget nor
    // the 1 of a shown one.
    static engine::Vector3 Scale(const char* path)
    {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go ? go->GetTransform()->GetLocalScale() : engine::Vector3(-1, -1, -1);
    }
};

TEST_F(LobbyWidgetsTest, EachPanelIsPushedByItsButtonAndPoppedByItsClose)
{
    OpenGarage();
    // 150 steps of 0.02 s are 3 seconds, enough to pass the two-second delay. The panel is then
    // closed so that the table below starts from an empty stack.
    Step(150, 0.02);  // the first visit of the day opens the daily bonus after two seconds
    ASSERT_TRUE(OnTop(WidgetName::DailyPanel));
    EXPECT_TRUE(engine::GameObject::Find("Canvas/Daily")->GetComponent<ThreeStateButton>()->choosed);  // by the top bar
    EXPECT_NE(engine::GameObject::Find("Canvas/TopBar/FirstLevelTip"), nullptr);  // still at level 1
    Tap("DailyPanel/Close");
    EXPECT_EQ(Depth(), 0);

    struct Case {
        const char* button;
        WidgetName panel;
        const char* close;
    } cases[] = {
        // The daily bonus twice: a panel shut by its own close opens again at the next click.
        {"Canvas/Daily", WidgetName::DailyPanel, "DailyPanel/Close"},
        {"Canvas/Daily", WidgetName::DailyPanel, "DailyPanel/Close"},
        {"Canvas/Settings", WidgetName::SettingPanel, "SettingPanel/Close"},
        {"Canvas/Settings", WidgetName::SettingPanel, "SettingPanel/Close"},
        {"Canvas/CoinAdder", WidgetName::ShopPanle, "ShopPanle/Close"},
        {"Canvas/Play", WidgetName::ModesSelectPanel, "ModesSelectPanel/Close"},
    };
    // Each round must go from depth 0 to 1 and back to 0. A panel left on the stack, or one pushed
    // twice by its button, would spoil the count for this row and those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(c.button);
        EXPECT_TRUE(OnTop(c.panel));
        EXPECT_EQ(Depth(), 1);
        if (c.panel == WidgetName::ShopPanle) {
            EXPECT_EQ(Scale("Canvas/CoinAdder").x, 0.0f);  // hidden under the shop
        }
        Tap(c.close);
        EXPECT_EQ(Depth(), 0);
        if (c.panel == WidgetName::ShopPanle) {
            EXPECT_EQ(Scale("Canvas/CoinAdder").x, 1.0f);
        }
    }
}

TEST_F(LobbyWidgetsTest, TheLivesGaugeOpensTheLivesPanelAndItsCloseShutsIt)
{
    OpenGarage();
    Tap("Canvas/Lives/Add");
    // The panel may carry its plain name or the suffix given to instantiated copies, so both are
    // tried. The name found is kept as a copy, because it is needed to look for the panel after
    // the panel has been destroyed.
    engine::GameObject* panel = engine::GameObject::Find("PPAddCanvas");
    if (!panel) panel = engine::GameObject::Find("PPAddCanvas(Clone)");
    ASSERT_NE(panel, nullptr);
    const std::string name = panel->GetName();
    engine::GameObject* mask = engine::GameObject::Find(name + "/Panel/WatchADs/Mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->ActiveSelf());  // lives are full
    Tap(name + "/Panel/Close");
    EXPECT_EQ(engine::GameObject::Find(name), nullptr);
}

TEST_F(LobbyWidgetsTest, TheDailyClaimPaysOnceThroughThePanel)
{
    OpenGarage();
    Step(150, 0.02);
    ASSERT_TRUE(OnTop(WidgetName::DailyPanel));
    // All amounts are compared with this starting balance, so the test does not depend on the
    // coins a new user is given.
    const int before = User().money();
    auto shown = [] { return engine::GameObject::Find("Canvas/Coins")->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(shown(), std::to_string(before));
    Tap("DailyPanel/Claim");
    // The balance after both taps must be up by 100 and not by 200. It is checked before the
    // label, because the record is paid at once while the label catches up later.
    Tap("DailyPanel/Claim");  // a second click is ignored
    EXPECT_EQ(User().money(), before + 100);
    // The +N has flown to the coin label, which counted up to the new balance; a paused game
    // (time scale 0) does not hold the label back.
    TimeManager::Set_scale(0);
    // After 60 steps, 1.2 seconds, the flying amount is still a child of the coin label. Another
    // 60 steps let it fade, and only then must the label show the new balance.
    Step(60, 0.02);
    EXPECT_EQ(engine::GameObject::Find("Canvas/Coins")->GetTransform()->Children().size(), 1u);
    Step(60, 0.02);
    EXPECT_EQ(shown(), std::to_string(before + 100));
    EXPECT_EQ(engine::GameObject::Find("Canvas/Coins")->GetTransform()->Children().size(), 0u);  // faded and gone
    // The time scale is global, so it is put back to 1 for whatever runs next.
    TimeManager::Set_scale(1);
}

TEST_F(LobbyWidgetsTest, DayCellsOfTheShippedPanelShowTheirClaimedAmountsWhileThePayIsAlreadyIn)
{
    OpenGarage();
    Step(150, 0.02);
    ASSERT_TRUE(OnTop(WidgetName::DailyPanel));
    for (int day = 1; day <= 7; ++day) {
        const std::string cell = "DailyPanel/Days/Day" + std::to_string(day);
        auto* item = engine::GameObject::Find(cell)->GetComponent<CoinItem>();
        ASSERT_NE(item, nullptr) << cell;
        EXPECT_TRUE(item->icon && item->nomalReward && item->ADReward && item->dayText) << cell;
        for (const char* amount : {"/Normal", "/Video"}) {
            engine::GameObject* text = engine::GameObject::Find(cell + amount);
            // The lookup by path does not return inactive objects, so the hidden video amount is
            // taken from the cell's own reference instead.
            if (!text) text = item->ADReward->GetGameObject();  // the video amount starts hidden
            ASSERT_NE(text->GetComponent<GetRewardAnim>(), nullptr) << cell << amount;
        }
    }
    engine::Transform* day1 = engine::GameObject::Find("DailyPanel/Days/Day1")->GetTransform();
    // Counted before any claim, so each rising copy shows up as exactly one child more and its
    // removal brings the number back.
    const size_t children = day1->Children().size();
    const int before = User().money();
    // The shows run on unscaled time: a paused game neither holds them nor the pay.
    TimeManager::Set_scale(0);
    // The amounts add up from the same starting balance: the normal claim pays 100, and the video
    // adds another 100 to reach 200. The video's end is reported by a direct call, so no ad has to
    // be played.
    struct Claim {
        const char* what;
        int paid;  // coins in, counted from before
    } claims[] = {{"normal", 100}, {"video", 200}};
    for (const auto& c : claims) {
        if (std::string(c.what) == "normal")
            Tap("DailyPanel/Claim");
        else
            engine::GameObject::Find("DailyPanel")->GetComponent<DailyBonusControl>()->FinishWatchAd();
        EXPECT_EQ(User().money(), before + c.paid) << c.what;        // in at the claim's start
        EXPECT_EQ(day1->Children().size(), children + 1) << c.what;  // the amount's copy rises
        Step(100, 0.02);
        EXPECT_EQ(day1->Children().size(), children) << c.what;  // faded and gone after 2 s
    }
    EXPECT_EQ(engine::GameObject::Find("DailyPanel/Days/Day1/Day")->GetComponent<engine::Text>()->GetText(), "Today");
    TimeManager::Set_scale(1);
}

TEST_F(LobbyWidgetsTest, CareerInTheModePanelOpensTheMapOnceALevelWasPlayed)
{
    // With 0 stored, the career button goes straight into a level and sets the flag to 1 itself.
    // With 1 stored, the mode panel leaves the stack and the level map opens over the garage. The
    // flag is written before the scene loads, so each round starts from its own value.
    struct Case {
        int firstEnter;
        const char* scene;  // the scene loading, or "" when the map opens over the garage
    } cases[] = {{0, "Loading"}, {1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstEnter);
        Store().SetInt("firstEnter", c.firstEnter);
        OpenGarage();
        Tap("Canvas/Play");
        ASSERT_TRUE(OnTop(WidgetName::ModesSelectPanel));
        Tap("ModesSelectPanel/Modes/Career");  // chosen
        Tap("ModesSelectPanel/Play");
        if (*c.scene) {
            Step(100, 0.02);
            EXPECT_NE(Rt().Scenes().GetActiveScene().name, "Garage");
            EXPECT_EQ(Store().GetInt("firstEnter"), 1);
        } else {
            EXPECT_EQ(Depth(), 0);
            ASSERT_NE(LevelAndScenePanelControl::instance(), nullptr);
            EXPECT_TRUE(LevelAndScenePanelControl::instance()->isShow);
        }
    }
}

TEST_F(LobbyWidgetsTest, TheDriverGalleryPagesThroughTheGaragesDrivers)
{
    OpenGarage();
    // The daily bonus would open by itself in the middle of the test and take the taps meant for
    // the gallery, so it is awaited and closed first.
    Step(150, 0.02);
    Tap("DailyPanel/Close");
    const Garage* garage = Garage::garage.Get();
    ASSERT_NE(garage, nullptr);
    // The position is the distance from the start of the list. If the car were not in the list it
    // would equal the list's size, so indexing with it below relies on the current car being one
    // of the garage's cars.
    const auto now = std::find(garage->cars.begin(), garage->cars.end(), garage->GetNowCar()) - garage->cars.begin();
    auto shows = [](const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->ActiveInHierarchy();
    };
    auto name = [] {
        return engine::GameObject::Find("Canvas/DriversPanel/Card/Name")->GetComponent<engine::Text>()->GetText();
    };

    EXPECT_FALSE(shows("Canvas/DriversPanel"));
    Tap("Canvas/Drivers");
    ASSERT_TRUE(shows("Canvas/DriversPanel"));
    EXPECT_EQ(name(), "Name:" + garage->cars[size_t(now)]->playerName());  // opens on the car on show
    // Goes back to the first driver from wherever the gallery opened: at index 2 it taps Left
    // twice, at index 0 not at all. The loop after it can then visit every car in order.
    for (auto i = now; i > 0; --i) Tap("Canvas/DriversPanel/Left");
    const size_t count = garage->cars.size();
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(name(), "Name:" + garage->cars[i]->playerName());
        // The arrows vanish at the ends: the first driver has no Left and the last no Right. The
        // loop stops tapping on the last one, where there is no button left to hit.
        EXPECT_EQ(shows("Canvas/DriversPanel/Left"), i > 0);
        EXPECT_EQ(shows("Canvas/DriversPanel/Right"), i + 1 < count);
        if (i + 1 < count) Tap("Canvas/DriversPanel/Right");
    }
    Tap("Canvas/DriversPanel/Close");
    EXPECT_FALSE(shows("Canvas/DriversPanel"));
    EXPECT_FALSE(log.Contains("no picture"));
}

TEST_F(LobbyWidgetsTest, TheModePanelMarksTheModeBeingPlayed)
{
    for (int freeMode : {0, 1}) {
        SCOPED_TRACE(freeMode);
        // Stored before the garage loads, so the panel finds the mode when it opens. Running with
        // both values shows that the mark follows the setting and is not fixed to one button.
        Store().SetInt("IsFreeMode", freeMode);
        OpenGarage();
        Tap("Canvas/Play");
        ASSERT_TRUE(OnTop(WidgetName::ModesSelectPanel));
        engine::GameObject* career = engine::GameObject::Find("ModesSelectPanel/Modes/Career");
        engine::GameObject* free = engine::GameObject::Find("ModesSelectPanel/Modes/Free Ride");
        ASSERT_TRUE(career && free);
        auto marked = [](engine::GameObject* button) {
            return button->GetTransform()->Find("Current")->GetGameObject()->ActiveSelf();
        };
        EXPECT_EQ(marked(career), freeMode == 0);
        EXPECT_EQ(marked(free), freeMode == 1);
        // Entering the other mode moves the mark at once.
        if (freeMode)
            career->GetComponent<ModeSelect_Career>()->SaveChangeMode();
        else
            free->GetComponent<ModeSelect_FreeRide>()->SaveChangeMode();
        // The expected values are the reverse of those above. No steps lie between the call and
        // these checks, so the mark has to move within the call itself.
        EXPECT_EQ(marked(career), freeMode == 1);
        EXPECT_EQ(marked(free), freeMode == 0);
    }
}

TEST_F(LobbyWidgetsTest, TheFuelGaugeShowsInTheGarageAfterFreeRideAndOpensTheRefuelPanel)
{
    for (int freeMode : {0, 1}) {
        SCOPED_TRACE(freeMode);
        Store().SetInt("IsFreeMode", freeMode);
        // The fuel is set to 20.0 in both rounds, so only the mode can explain the gauge being
        // hidden or shown. In free ride the same value has to read "20%".
        User().Set_gameOil(20.0f);
        OpenGarage();
        Step(2, 0.02);
        EXPECT_EQ(Scale("Canvas/Fuel").x, freeMode ? 1.0f : 0.0f);
        // Outside free ride the gauge has scale 0, so there is no percentage to read and no button
        // to tap.
        if (!freeMode) continue;
        EXPECT_EQ(engine::GameObject::Find("Canvas/Fuel/Percent")->GetComponent<engine::Text>()->GetText(), "20%");
        Tap("Canvas/Fuel/Add");
        EXPECT_EQ(engine::FindObjectsOfTypeName("OilAddCanvas").size(), 1u);
    }
}

TEST_F(LobbyWidgetsTest, TheGaragesSettingsPanelSwitchesSoundAndMusic)
{
    OpenGarage();
    Tap("Canvas/Settings");
    ASSERT_TRUE(OnTop(WidgetName::SettingPanel));
    // Holds function pointers and not values, so the setting is read afresh after each tap.
    struct Case {
        const char* button;
        bool (*muted)();
    } cases[] = {{"SettingPanel/Sound", &SoundSetting::MixerMuted}, {"SettingPanel/Music", &SoundSetting::MusicMuted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string off = std::string(c.button) + "/Off";
        EXPECT_FALSE(c.muted());
        Tap(c.button);
        EXPECT_TRUE(c.muted());
        EXPECT_NE(engine::GameObject::Find(off), nullptr);  // the off mark shows
        // The second tap has to undo the first, which also leaves the setting as it was for the
        // next row. The off mark counts as gone once the lookup by path returns null.
        Tap(c.button);
        EXPECT_FALSE(c.muted());
        EXPECT_EQ(engine::GameObject::Find(off), nullptr);
    }
}

}  // namespace
