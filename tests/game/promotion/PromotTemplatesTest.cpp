/*
 * Loads the promotion templates and the demo scene from the game's content and works them as a
 * player would, with buttons, tabs and drop-downs. Games are put straight into the manager, so the
 * windows can be filled without a service. Showing and hiding an item is checked in the same frame
 * as the call, while destroyed objects are checked after a further Step. The demo scene tests also
 * read the log, which is where the library reports what a button press led to.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/promotion/PromotBanner.h"
#include "game/promotion/PromotInterstital.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotMoregames.h"
#include "game/promotion/PromotScrollList_PromotGames.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/services/ads/PromotSystemDemo.h"
#include "game/services/ads/SDKBannerAdComponent.h"
#include "game/ui/DropDownItem.h"
#include "tests/support/EngineFixture.h"

using namespace PromotSystem;

namespace {

// Points the engine at the game's content folder, so templates and scenes are loaded by name as
// the game does it.
class PromotTemplatesTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }

    // Gives a manager that already has `games` promoted games, named g0, g1 and so on. It returns
    // null if the manager could not be built, so callers assert on the result.
    PromotSystemManagers* PromotedManager(int games)
    {
        PromotSystemManagers* manager = PromotSystemManagers::Instance();
        EXPECT_NE(manager, nullptr);
        if (!manager) return nullptr;
        // The manager's start-up has to run before the fields are filled by hand, or it would
        // start over them afterwards.
        Step();
        // The games made here have no pictures, so the banner must not require any kind of
        // resource.
        manager->promotBannerResourceTypes.clear();
        manager->promotFlag.enable_promote_other = true;
        for (int i = 0; i < games; ++i) {
            auto game = std::make_shared<PromotGame>();
            game->game_id = "g" + std::to_string(i);
            game->name = "Game " + std::to_string(i);
            manager->promotGames.push_back(game);
        }
        // Copies the pointers and not the games: both lists refer to the same objects.
        manager->promotInterstitialGames = manager->promotGames;
        return manager;
    }
};

// A template that names an unknown component or field shows up as an error in the log, so each one
// is built alone against an empty log.
TEST_F(PromotTemplatesTest, EveryTemplateBuildsWithoutContentErrors)
{
    for (const char* name : {"PromotBanner", "PromotInterstital", "PromotFullScreenInterstital", "PromotMoregames",
                             "PromotMoreGamesList", "AppInfos", "Brimvale_PublisherInfos", "PromotSystemManagers"}) {
        SCOPED_TRACE(name);
        log.Clear();
        engine::GameObject* made = engine::Resources::Instantiate(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        // Destroyed at once and not at the end of the frame, so one template's objects are gone
        // before the next is built.
        engine::DestroyImmediate(made);
    }
}

TEST_F(PromotTemplatesTest, SplashListTitlesShowTheProductName)
{
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    ASSERT_NE(list, nullptr);
    Step();
    // Without this check an empty list would pass, because the loop below would have nothing to
    // compare.
    ASSERT_FALSE(list->gameTitles.empty());
    for (const auto& title : list->gameTitles) {
        ASSERT_TRUE(title);
        EXPECT_EQ(title->GetText(), engine::Application::ProductName());
    }
}

// Takes one banner through show, lock, unlock, hide and destroy. The pointer from the first show
// is kept, so that being hidden can be told apart from being built again.
TEST_F(PromotTemplatesTest, ManagerShowsHidesAndLocksTheBannerItem)
{
    PromotSystemManagers* manager = PromotedManager(2);
    ASSERT_NE(manager, nullptr);
    manager->ShowBannerAd(PromotBannerShowOptions{PromotBannerPosition::Botton, PromotBannerType::Banner});
    PromotBanner* banner = manager->currentPromotBannerItem.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position(), PromotBannerPosition::Botton);
    Step();
    EXPECT_TRUE(PromotSystemManagers::IsInShowingBanner());
    ASSERT_NE(banner->detailItem, nullptr);
    EXPECT_NE(banner->detailItem->gameInfo, nullptr);

    engine::GameObject* lock = engine::GameObject::Create("Lock");
    // The lock is tied to an object, and the same object has to be passed to release it. Both
    // calls act on the banner at once, with no frame in between.
    PromotSystemManagers::LockBanner(lock);
    EXPECT_FALSE(banner->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(PromotSystemManagers::IsInShowingBanner());
    PromotSystemManagers::UnLockBanner(lock);
    EXPECT_TRUE(banner->GetGameObject()->ActiveSelf());
    EXPECT_EQ(manager->currentPromotBannerItem.Get(), banner) << "one banner item, shown again";

    manager->HideBannerAd();
    EXPECT_FALSE(banner->GetGameObject()->ActiveSelf());
    manager->DestroyBannerAd();
    // Destruction is finished by the frame, after which the manager's handle tests as empty.
    Step();
    EXPECT_FALSE(manager->currentPromotBannerItem);
}

// The interstitial and the window follow the same pattern, but the interstitial counts as closed
// as soon as Close returns, while the window is checked one frame later.
TEST_F(PromotTemplatesTest, InterstitialAndMoreGamesWindowOpenAndClose)
{
    PromotSystemManagers* manager = PromotedManager(3);
    ASSERT_NE(manager, nullptr);
    manager->ShowInterstitialAds();
    ASSERT_TRUE(manager->currentPromotInterstital);
    EXPECT_TRUE(manager->InShowingInterstitalTypePromotItem());
    EXPECT_TRUE(manager->currentPromotInterstital->itemRoot->ActiveSelf());
    manager->currentPromotInterstital->Close();
    EXPECT_FALSE(manager->InShowingInterstitalTypePromotItem());

    EXPECT_TRUE(manager->OpenPromotMoreGames(false));
    EXPECT_TRUE(manager->InShowingPromotMoregames());
    // The window's lists are filled while frames run, so the three games are looked for after two
    // of them.
    Step(2);
    PromotMoregames* window = manager->currentPromotMoregames.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->taps.empty());
    PromotScrollList* hot = window->taps[0].scrollList.Get();
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->infos.size(), 3u);
    ASSERT_EQ(hot->items.size(), 3u);
    EXPECT_EQ(hot->items[2]->gameInfo->game_id, "g2");
    // Goes through the button's click event and not a direct call to the window, so a missing
    // connection in the template would fail here.
    window->taps[1].tapButton->InvokeClickEvent();  // the tab buttons are wired to the window
    EXPECT_EQ(window->currentTap.tapButton.Get(), window->taps[1].tapButton.Get());
    EXPECT_TRUE(window->taps[1].tapWindow->GetGameObject()->ActiveSelf());
    window->Close();
    Step();
    EXPECT_FALSE(manager->InShowingPromotMoregames());
}

}  // namespace

namespace {

// Presses the demo scene's real buttons and checks that the presses reach the library.
TEST_F(PromotTemplatesTest, TestSceneDrivesTheLibraryFromItsButtons)
{
    ASSERT_TRUE(Rt().Scenes().LoadScene("PromotSystemDemo"));
    Step(2);
    // The ASSERT leaves only this lambda when a button is not found. The test itself goes on to
    // the next press.
    auto press = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Find(std::string("PromotDemoCanvas/") + name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->Press();
    };
    press("MoreGameList_ShowAndCheck");
    EXPECT_TRUE(log.Contains("MoreGameList_ShowAndCheck,  forceTimeOutTrue"));
    press("OpenMoreGames");
    PromotSystemManagers* manager = PromotSystemManagers::Existing();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->InShowingPromotMoregames());
}

}  // namespace

namespace {

// The settings column fills from the manager and the banner slot a second after the screen starts
// (real time, so also in a frozen game); a pick made by clicks lands in the slot and reloads its banner.
TEST_F(PromotTemplatesTest, TestSceneDropDownsEditTheBannerSlot)
{
    ASSERT_TRUE(Rt().Scenes().LoadScene("PromotSystemDemo"));
    Step();
    // The scene's content and the drop-downs' first fill log no error (the manager's own start-up may).
    auto ownErrors = [&] {
        int n = 0;
        for (const engine::LogEntry& e : log.Entries())
            for (const char* mark : {"PromotSystemDemo", "selection", "Parse Value"})
                n += e.level == engine::LogLevel::Error && e.message.find(mark) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(ownErrors(), 0);
    // Game time is frozen once the scene has started, so the drop-downs can fill only if their
    // delay runs on real time.
    engine::Time::SetTimeScale(0);
    auto* demo = engine::GameObject::Find("PromotDemo")->GetComponent<PromotSystemDemo>();
    ASSERT_NE(demo, nullptr);
    SDKBannerAdComponent* slot = demo->bannerAdItem.Get();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(demo->bannerPosition && demo->bannerType && demo->platform && demo->bundleDrowDown);
    // Still empty at this point, which shows that the values checked later come from the delayed
    // fill and not from the scene's content.
    EXPECT_TRUE(demo->bannerPosition->itemList.empty());
    // 70 frames of a sixtieth are about 1.17 seconds, just past the delay of one second.
    for (int i = 0; i < 70; ++i) Step(1, 1.0 / 60);

    EXPECT_EQ(demo->bannerType->itemList, (std::vector<std::string>{"SmartBanner", "Banner"}));
    EXPECT_EQ(demo->bannerType->Value(), "SmartBanner");
    EXPECT_EQ(demo->bannerPosition->itemList, (std::vector<std::string>{"Top", "Bottom"}));
    EXPECT_EQ(demo->bannerPosition->Value(), "Top");
    EXPECT_FALSE(demo->platform->itemList.empty());
    EXPECT_EQ(demo->bundleDrowDown->Value(), demo->manager->bundle());
    EXPECT_EQ(ownErrors(), 0);
    ASSERT_TRUE(demo->CullInstallFlagToggle);
    EXPECT_EQ(demo->CullInstallFlagToggle->GetIsOn(), demo->manager->cullInstalledGames());

    // The cases build on each other: the second changes the size and still expects Bottom, the
    // position picked by the first.
    struct Case {
        DropDownItem* dropDown;
        const char* pick;
        engine::AdBannerPosition position;
        PromotBannerType size;
    } cases[] = {
        {demo->bannerPosition.Get(), "Bottom", engine::AdBannerPosition::Bottom, PromotBannerType::SmartBanner},
        {demo->bannerType.Get(), "Banner", engine::AdBannerPosition::Bottom, PromotBannerType::Banner},
    };
    for (const Case& c : cases) {
        // Cleared for each pick, so the remove and add messages checked at the end belong to this
        // pick.
        log.Clear();
        c.dropDown->selectValue->GetComponent<engine::Button>()->Press();  // unfold
        EXPECT_FALSE(c.dropDown->foldFlag);
        // The entry is looked up by its text among the buttons the drop-down built, so the pick
        // does not depend on their order.
        DropDownItemElement* element = nullptr;
        for (auto& e : c.dropDown->itemButtons)
            if (e && e->GetText() == c.pick) element = e.Get();
        ASSERT_NE(element, nullptr) << c.pick;
        // Pressing an entry does three things that are checked in turn: it folds the list, sets
        // the value and writes the choice into the slot.
        element->GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(c.dropDown->foldFlag);
        EXPECT_EQ(c.dropDown->Value(), c.pick);
        EXPECT_EQ(slot->ShowOption.Position, c.position) << c.pick;
        EXPECT_EQ(slot->ShowOption.Size, c.size) << c.pick;
        // The slot gave its banner up and asked for it again.
        EXPECT_TRUE(log.Contains("RemoveSpecialPromotBannerOption")) << c.pick;
        EXPECT_TRUE(log.Contains("AddSpecialPromotBannerOption")) << c.pick;
    }
}

}  // namespace
