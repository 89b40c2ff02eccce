/*
 * Covers the level map, skipping levels, the level panel with its back action, and the star counts
 * on the shipped menu and map. Most map tests build a small map by hand, while the last one loads
 * the real scenes. Wins are written to the level records before the map is opened, since its icons
 * take their state from those records at the start. The panel is reached through a shared
 * instance, which has to go away together with its object.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/Loading.h"
#include "game/frontend/LevelAndScenePanelControl.h"
#include "game/frontend/LevelIcon.h"
#include "game/frontend/LevelListMaker.h"
#include "game/frontend/LevelSelect.h"
#include "game/frontend/SkipLevelButton.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class LevelSelectTest : public frontend_test::FrontendTest {
protected:
    // A map over the game data's forty levels, with an icon template carrying three star images.
    LevelSelect* OpenMap()
    {
        engine::GameObject* root = engine::GameObject::CreateWithTransform("Map", "RectTransform");
        // The root stays inactive while the icon template, the page and the components are
        // connected, so nothing starts with half its references missing. Activating it at the end
        // starts the maker and the map together, and the step gives them a frame to build the
        // icons.
        root->SetActive(false);
        engine::GameObject* icon = engine::GameObject::CreateWithTransform("Level", "RectTransform");
        icon->GetTransform()->SetParent(root->GetTransform());
        auto* view = icon->AddComponent<LevelIcon>();
        view->lockimage = engine::GameObject::Create("Lock");
        view->lockimage->GetTransform()->SetParent(icon->GetTransform());
        view->levelText = icon->AddComponent<engine::Text>();
        for (int s = 0; s < 3; ++s) {
            engine::GameObject* star = engine::GameObject::Create("Star" + std::to_string(s + 1));
            star->GetTransform()->SetParent(icon->GetTransform());
            view->Stars.emplace_back(star->AddComponent<engine::Image>());
        }
        engine::GameObject* page = engine::GameObject::CreateWithTransform("Page", "RectTransform");
        page->GetTransform()->SetParent(root->GetTransform());
        auto* maker = root->AddComponent<LevelListMaker>();
        maker->copyLevel = icon;
        maker->pagebg = page;
        auto* map = root->AddComponent<LevelSelect>();
        map->maker = maker;
        map->mapPanel = dynamic_cast<engine::RectTransform*>(root->GetTransform());
        root->SetActive(true);
        Step(1);
        return map;
    }
    // Levels count from 1 and the list from 0, so level 1 is list[0] and level 40 is list[39]. A
    // level outside that range would index past the list.
    LevelIcon* Icon(LevelSelect* map, int level) { return map->maker->list[level - 1]->GetComponent<LevelIcon>(); }
    bool StarOn(LevelIcon* icon, int k) { return icon->Stars[k]->IsEnabled(); }
};

TEST_F(LevelSelectTest, StarsAndLocksFollowTheRecordsAfterWins)
{
    // Level 4 gets 5 stars, more than the three images an icon has. It is expected to look like a
    // three-star win and not to index past the images.
    struct Won {
        int level, stars;
    } wins[] = {{1, 3}, {2, 1}, {3, 2}, {4, 5}};
    for (const Won& w : wins) {
        std::shared_ptr<GDELevelDataData> record;
        ASSERT_TRUE(GDEDataExtensions::TryGetCustom<GDELevelDataData>("level" + std::to_string(w.level), record));
        record->Set_nowStars(w.stars);
        record->Set_isunlcok(true);
    }
    RelaunchWithClock();  // the map shows the records as they were when the scene started
    LevelSelect* map = OpenMap();
    ASSERT_EQ(map->maker->list.size(), 40u);
    // One image stands for the whole count and the others stay off: 2 stars light only the second
    // image, 3 only the third. The star values of locked levels are not compared, as the loop
    // moves on before reaching them.
    struct Case {
        int level;
        bool locked;
        bool stars[3];
    } cases[] = {{1, false, {false, false, true}}, {2, false, {true, false, false}}, {3, false, {false, true, false}},
                 {4, false, {false, false, true}}, {5, true, {true, true, true}},    {40, true, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelIcon* icon = Icon(map, c.level);
        EXPECT_EQ(icon->level, c.level);
        EXPECT_EQ(icon->islock, c.locked);
        EXPECT_EQ(icon->lockimage->ActiveSelf(), c.locked);
        EXPECT_EQ(icon->levelText->IsEnabled(), !c.locked);
        if (c.locked) continue;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(StarOn(icon, k), c.stars[k]) << k;
    }
    // Index 10 is level 11, the first icon past the first ten. Forty levels at ten a page fill
    // four pages, which fits Page_3 being the last one found.
    auto* eleventh = dynamic_cast<engine::RectTransform*>(map->maker->list[10]->GetTransform());
    EXPECT_FLOAT_EQ(eleventh->GetAnchoredPosition().x, 1280.0f);
    EXPECT_NE(engine::GameObject::Find("Page_3"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Page_4"), nullptr);
}

TEST_F(LevelSelectTest, ClickingStartsUnlockedLevelsOnlyAndTheMapScrollsToTheCurrentOne)
{
    LevelSelect* map = OpenMap();
    // Starting from 5, a level that is neither clicked icon, makes both results visible: the
    // locked icon must leave 5 alone and the unlocked one must change it to 1. The changer object
    // appears only when a level is really being loaded.
    User().Set_nowlevel(5);
    Icon(map, 2)->OnClick();  // locked
    EXPECT_EQ(User().nowlevel(), 5);
    EXPECT_EQ(engine::GameObject::Find("changer"), nullptr);
    Icon(map, 1)->OnClick();
    EXPECT_EQ(User().nowlevel(), 1);
    EXPECT_EQ(Loading::loadName, "ingame");
    EXPECT_NE(engine::GameObject::Find("changer"), nullptr);

    RelaunchWithClock();
    map = OpenMap();
    // No icon exists for level 99, so the map has to log a warning and carry on. The following
    // call with level 1 shows that it still works afterwards.
    User().Set_nowlevel(99);  // outside the icons
    map->FreshMapPosition();
    EXPECT_TRUE(log.Contains("has no icon", engine::LogLevel::Warning));
    User().Set_nowlevel(1);
    map->FreshMapPosition();
    // 100 frames of 1/60 s give the scroll about 1.7 seconds to arrive before the icon is expected
    // to be chosen.
    Step(100, 1.0 / 60.0);
    EXPECT_TRUE(Icon(map, 1)->choosed);
}

TEST_F(LevelSelectTest, SkippingNeverPassesTheLastLevel)
{
    auto* skip = engine::GameObject::Create("Skip")->AddComponent<SkipLevelButton>();
    Step(1);
    // The step from 39 to 40 is still allowed, while 40 stays at 40. The callback is called
    // directly, so no ad has to run.
    struct Case {
        int level;
        int after;
    } cases[] = {{1, 2}, {39, 40}, {40, 40}};
    for (const Case& c : cases) {
        User().Set_nowlevel(c.level);
        skip->OnRewardAdCompleted();
        EXPECT_EQ(User().nowlevel(), c.after) << c.level;
    }
    // The first case moved from level 1 to 2, and skipping has to unlock the level it moves to as
    // well. Otherwise the player would arrive at a locked one.
    std::shared_ptr<GDELevelDataData> record;
    ASSERT_TRUE(GDEDataExtensions::TryGetCustom<GDELevelDataData>("level2", record));
    EXPECT_TRUE(record->isunlcok());
}

TEST_F(LevelSelectTest, PanelWithoutTweensShowsAndHidesByScale)
{
    auto* panel = engine::GameObject::Create("LevelPanel")->AddComponent<LevelAndScenePanelControl>();
    Step(1);
    ASSERT_EQ(LevelAndScenePanelControl::instance(), panel);
    panel->Show();
    EXPECT_TRUE(panel->isShow);
    EXPECT_EQ(panel->GetGameObject()->GetTransform()->GetLocalScale().x, 1.0f);
    panel->Hide();
    EXPECT_FALSE(panel->isShow);
    EXPECT_EQ(panel->GetGameObject()->GetTransform()->GetLocalScale().x, 0.0f);
    // Destruction takes effect during the next step, so the instance is checked only after it. A
    // pointer left behind would dangle once the object is gone.
    engine::Destroy(panel->GetGameObject());
    Step(1);
    EXPECT_EQ(LevelAndScenePanelControl::instance(), nullptr);
}

}  // namespace

#include "game/ui/widget/MainBackButton.h"

namespace {

TEST_F(LevelSelectTest, BackButtonClosesAShownLevelMapBeforeLeaving)
{
    auto* panel = engine::GameObject::Create("LevelPanel")->AddComponent<LevelAndScenePanelControl>();
    Step(1);
    panel->Show();
    // True means that the press was used up by closing the panel, so the caller should not leave
    // the screen. With the panel already hidden the same call returns false.
    EXPECT_TRUE(MainBackButton::OnBackAction(panel, ""));
    EXPECT_FALSE(panel->isShow);
    EXPECT_FALSE(MainBackButton::OnBackAction(panel, ""));  // nothing left to undo
}

}  // namespace

#include "engine/ui/Text.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/Cover.h"

namespace {

// A missing object or text component yields a message holding the path, so a failed comparison
// names what was not found and an absent label cannot pass for an empty one.
std::string TextAt(const std::string& path)
{
    engine::GameObject* go = engine::GameObject::Find(path);
    engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "(no text at " + path + ")";
}

TEST_F(LevelSelectTest, ShippedMenuAndMapCountTheStarsWonAgainstOneTotalAndTheMapShowsTheTask)
{
    // 3 stars on level 1 and 2 on level 2 make the 5 that both screens must show.
    const int won[][2] = {{1, 3}, {2, 2}};
    for (const auto& w : won) {
        std::shared_ptr<GDELevelDataData> record;
        ASSERT_TRUE(GDEDataExtensions::TryGetCustom<GDELevelDataData>("level" + std::to_string(w[0]), record));
        record->Set_nowStars(w[1]);
        record->Set_isunlcok(true);
    }
    User().Set_nowlevel(3);
    const std::string total = std::to_string(User().unlockStarsNumber());

    engine::SceneManager::Get()->LoadScene("Garage");
    Step(3);
    EXPECT_EQ(TextAt("Canvas/LevelPanel/Stars/Now"), "5");
    EXPECT_EQ(TextAt("Canvas/LevelPanel/Stars/Dest"), "/" + total);
    const std::string task = Main::Sington()->GetNowLevelData(3)->mission1();
    // An empty task would match an empty label, so the text is first checked to hold something.
    EXPECT_FALSE(task.empty());
    EXPECT_EQ(TextAt("Canvas/LevelPanel/TaskPanel/Text"), task);

    engine::SceneManager::Get()->LoadScene("Cover");
    Step(3);
    engine::GameObject::Find("Canvas")->GetComponent<Cover>()->OnTreasue();  // free ride still locked: the gate
    EXPECT_EQ(TextAt("Canvas/FreeModePanel/Stars/Now"), "5");
    EXPECT_EQ(TextAt("Canvas/FreeModePanel/Stars/Need"), total);
}

}  // namespace
