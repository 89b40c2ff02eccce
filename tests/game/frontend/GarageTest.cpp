/*
 * Checks the garage's rules for buying, upgrading, trying on and choosing a car, first on a bare
 * garage object and then in the shipped scene. The bare garage is quick to set up and is driven by
 * direct calls; the scene tests add the level map, the show models, the mode panel and the video
 * buttons. BuyCarDragEnd stands in for a finished drag of the car list: it selects a car and hands
 * its offer to the unlock panel. Results are read back from the user and car data, which live in
 * the store, so table cases wipe it and relaunch.
 */
#include "engine/core/GameObject.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/Garage.h"
#include "game/frontend/UnlockTypePanel.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class GarageTest : public frontend_test::FrontendTest {
protected:
    // The game data's cars in key order: car1 (owned, upgrade 300), car7 (1500 coins), car8 (video only).
    Garage* OpenGarage()
    {
        engine::GameObject* go = engine::GameObject::Create("Garage");
        // The object is kept inactive while it is put together, so that the garage wakes with its
        // unlock panel already assigned. Activating it earlier would start it without one.
        go->SetActive(false);
        auto* panel = go->AddComponent<UnlockTypePanel>();
        auto* garage = go->AddComponent<Garage>();
        garage->unlockPanel = panel;
        go->SetActive(true);
        Step(1);
        return garage;
    }
};

TEST_F(GarageTest, BuyingUnlockingAndUpgradingWithTooLittleAndEnoughMoney)
{
    // VideoUpgrade calls the reward callback directly, with no ad network behind it. PanelCoins
    // pays for the car through the unlock panel instead of the garage's own BuyCar.
    enum class Act { Buy, Upgrade, VideoUpgrade, PanelCoins };
    struct Case {
        const char* name;
        // An index into the cars in key order, not the number in the key: 0 is car1 and 1 is car7.
        // At a price of 1500, 1499 coins change nothing and 1500 leave 0.
        int car;
        int level;
        int money;
        Act act;
        int moneyAfter;
        bool ownedAfter;
        int levelAfter;
    } cases[] = {
        {"buy one short", 1, 0, 1499, Act::Buy, 1499, false, 0},
        {"buy exactly", 1, 0, 1500, Act::Buy, 0, true, 0},
        {"buy an owned car", 0, 0, 1000, Act::Buy, 1000, true, 0},
        {"upgrade one short", 0, 0, 299, Act::Upgrade, 299, true, 0},
        {"upgrade exactly", 0, 0, 300, Act::Upgrade, 0, true, 1},
        {"upgrade to the top", 0, 4, 300, Act::Upgrade, 0, true, 5},
        {"upgrade past the top", 0, 5, 1000, Act::Upgrade, 1000, true, 5},
        {"upgrade a car not owned", 1, 0, 1000, Act::Upgrade, 1000, false, 0},
        {"video upgrade past the top", 0, 5, 0, Act::VideoUpgrade, 0, true, 5},
        {"video upgrade", 0, 2, 0, Act::VideoUpgrade, 0, true, 3},
        {"panel coins exactly", 1, 0, 1500, Act::PanelCoins, 0, true, 0},
        {"panel coins one short", 1, 0, 1499, Act::PanelCoins, 1499, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wiped before the relaunch, which runs over the same store; a car bought in one case
        // would otherwise be owned in the next.
        Store().DeleteAll();
        RelaunchWithClock();
        Garage* garage = OpenGarage();
        ASSERT_GE(garage->cars.size(), 3u);
        garage->BuyCarDragEnd(c.car);
        std::shared_ptr<GDECarData> car = garage->GetNowCar();
        // Level and coins are set after the car is selected and straight in the data, so the page
        // has to be refreshed before the action is taken.
        car->Set_nowLevel(c.level);
        User().Set_money(c.money);
        garage->FreashPage();
        switch (c.act) {
            case Act::Buy:
                garage->BuyCar();
                break;
            case Act::Upgrade:
                garage->OnClickUpdate();
                break;
            case Act::VideoUpgrade:
                garage->OnRewardAdCompleted();
                break;
            case Act::PanelCoins:
                // The panel charges the price it was given when the car was selected, so this case
                // also proves that the selection passed the offer on.
                garage->unlockPanel->UnLockByCashBuy();
                break;
        }
        EXPECT_EQ(User().money(), c.moneyAfter);
        EXPECT_EQ(car->isunlcok(), c.ownedAfter);
        EXPECT_EQ(car->nowLevel(), c.levelAfter);
    }
}

TEST_F(GarageTest, CarOffersAreReportedUnderTheGaragesOwnKeyword)
{
    Garage* garage = OpenGarage();
    UnlockTypePanel* panel = garage->unlockPanel.Get();
    panel->SetUnlockAnalyticsAction("FreeMode");  // as a mode button leaves it
    // The panel is shared with the mode buttons and keeps the last keyword it was given, so
    // selecting a car has to set the garage's own again together with the car's price.
    garage->BuyCarDragEnd(1);
    EXPECT_EQ(panel->analyticsKeyWord, "Car");
    EXPECT_EQ(panel->coin, 1500);
}

TEST_F(GarageTest, UnlockPanelShowsTheOfferedMethodsAndNeverChargesWithoutACallback)
{
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<UnlockTypePanel>();
    // The roots, their names and the shown flags of each case use one order: an open root at each
    // even index and its masked twin right after it.
    engine::GameObject* roots[6];
    const char* names[6] = {"Types", "TypesMask", "Coin", "CoinMask", "Watch", "WatchMask"};
    for (int i = 0; i < 6; ++i) roots[i] = engine::GameObject::Create(names[i]);
    panel->unlockTypesRoot = roots[0];
    panel->unlockTypeMaskRoot = roots[1];
    panel->coinUnlockRoot = roots[2];
    panel->coinUnlockMaskRoot = roots[3];
    panel->watchUnlockRoot = roots[4];
    panel->watchUnlockMaskRoot = roots[5];
    panel->coinPriceText = engine::GameObject::Create("Price")->AddComponent<engine::Text>();
    struct Case {
        const char* type;
        bool available;
        // Availability picks the open roots or the masked ones, and the type picks the coin and
        // video buttons. WatchAd while unavailable therefore shows TypesMask and WatchMask. An
        // empty type acts like CoinAndWatchAd, and None leaves just the open frame.
        bool shown[6];
    } cases[] = {
        {"CoinAndWatchAd", true, {true, false, true, false, true, false}},
        {"WatchAd", false, {false, true, false, false, false, true}},
        {"", true, {true, false, true, false, true, false}},
        {"None", true, {true, false, false, false, false, false}},
        {"GoldAndCoin", true, {true, false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        // The empty callback marks the offer as one that can be completed; the null one further
        // down is the case that must be refused.
        panel->SetUnlockData(c.type, c.available, 12500, [] {});
        for (int i = 0; i < 6; ++i) EXPECT_EQ(roots[i]->ActiveSelf(), c.shown[i]) << c.type << " " << names[i];
    }
    // Still the price from the last case, written with a separator for the thousands.
    EXPECT_EQ(panel->coinPriceText->GetText(), "12,500");
    EXPECT_FALSE(UnlockTypePanel::OnlyCoinUnlockAvailable("CoinAndWatchAd"));
    EXPECT_TRUE(UnlockTypePanel::OnlyCoinUnlockAvailable("Coin"));

    // 20000 covers the price of 12500, so the callback is the one reason left for the coins to
    // stay untouched.
    User().Set_money(20000);
    panel->SetUnlockData("Coin", true, 12500, nullptr);
    panel->UnLockByCashBuy();
    EXPECT_EQ(User().money(), 20000);
    EXPECT_TRUE(log.Contains("Success Callback is null", engine::LogLevel::Error));
}

}  // namespace

#include <cstdlib>

#include "engine/scene/SceneManager.h"
#include "game/frontend/LevelAndScenePanelControl.h"
#include "game/frontend/LevelIcon.h"
#include "game/frontend/LevelSelect.h"

namespace {

TEST_F(GarageTest, UnlockPanelHelpersSplitListsAndLoadIcons)
{
    // The flag chooses the list: true adds to the first, false to the second. The 3 ends up in
    // both, so adding to one list does not take a value out of the other.
    std::vector<int> show{1}, hide;
    UnlockTypePanel::AddList(show, hide, {2, 3}, true);
    UnlockTypePanel::AddList(show, hide, {3, 4}, false);
    EXPECT_EQ(show, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(hide, (std::vector<int>{3, 4}));
    std::vector<int> all{3, 1, 3, 2};
    // Traced: the first 3 goes and leaves 1, 3, 2; 5 is not there; 2 goes and leaves 1, 3. The
    // second 3 stays because the list to remove names it once.
    UnlockTypePanel::RemoveRanger(all, {3, 5, 2});  // first occurrence only; absent items are skipped
    EXPECT_EQ(all, (std::vector<int>{1, 3}));

    EXPECT_NE(UnlockTypePanel::GetIcon("Icon/CarIcons/1"), nullptr);
    EXPECT_EQ(UnlockTypePanel::GetIcon("Icon/NoSuchIcon"), nullptr);
    EXPECT_TRUE(log.Contains("no icon \"Icon/NoSuchIcon\""));
}

TEST_F(GarageTest, ShippedGarageSceneShowsTheCarTheMapAndTheCoins)
{
    Store().SetInt("firstEnter", 1);
    engine::SceneManager::Get()->LoadScene("Garage");
    Step(3);
    Garage* garage = Garage::garage.Get();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->cars.size(), 8u);
    ASSERT_NE(garage->unlockPanel.Get(), nullptr);
    ASSERT_NE(LevelSelect::instance(), nullptr);
    EXPECT_EQ(LevelSelect::instance()->maker->list.size(), 40u);
    EXPECT_EQ(engine::GameObject::Find("Coins")->GetComponent<engine::Text>()->GetText(),
              std::to_string(User().money()));

    garage->OnModePlay();  // career, not the first play: the map opens on the current level
    ASSERT_NE(LevelAndScenePanelControl::instance(), nullptr);
    EXPECT_TRUE(LevelAndScenePanelControl::instance()->isShow);
    EXPECT_EQ(User().nowcar(), garage->GetNowCar()->Key());
    // Gives the map time to open and its icons time to settle before their state is read.
    Step(120);
    LevelIcon* first = LevelSelect::instance()->maker->list[0]->GetComponent<LevelIcon>();
    EXPECT_TRUE(first->choosed);
    EXPECT_FALSE(first->islock);
    EXPECT_TRUE(LevelSelect::instance()->maker->list[1]->GetComponent<LevelIcon>()->islock);
    EXPECT_FALSE(log.Contains("cannot be resolved"));
    EXPECT_FALSE(log.Contains("no show model"));
    // The list has a slot for each car from the start, whether or not that car's model has been
    // built.
    EXPECT_EQ(garage->carShows.size(), 8u);
}

// Show models are made on demand: a slot in carShows stays null until its car is first selected.
// Turning away hides the model and keeps it, so coming back must give the same object.
TEST_F(GarageTest, ShowModelsAreBuiltWhenTheirCarIsFirstShownAndKept)
{
    Store().SetInt("firstEnter", 1);
    engine::SceneManager::Get()->LoadScene("Garage");
    Step(3);
    Garage* garage = Garage::garage.Get();
    ASSERT_NE(garage, nullptr);
    ASSERT_EQ(garage->carShows.size(), 8u);
    const size_t first = size_t(garage->nowCar);
    // Counts the slots that hold a model, hidden ones included, so the number may grow as cars are
    // shown but must not fall when one is turned away from.
    auto made = [&] {
        size_t n = 0;
        for (const auto& show : garage->carShows) n += show.Get() != nullptr;
        return n;
    };
    ASSERT_NE(garage->carShows[first].Get(), nullptr);
    EXPECT_TRUE(garage->carShows[first]->ActiveSelf());
    EXPECT_EQ(made(), 1u) << "only the car on show is built";

    // Picks an index that differs from the car on show, whichever that is, so the selection below
    // is a real change.
    const size_t other = first == 2 ? 3 : 2;
    garage->BuyCarDragEnd(int(other));
    Step(1);
    // The pointer is kept to compare identity later: a rebuilt model would look the same but have
    // another address.
    engine::GameObject* shown = garage->carShows[other].Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveInHierarchy());
    EXPECT_EQ(shown->GetTransform()->GetParent(), garage->busSpace.Get());
    EXPECT_FALSE(garage->carShows[first]->ActiveSelf()) << "the car turned away from is hidden";
    EXPECT_EQ(made(), 2u);

    garage->BuyCarDragEnd(int(first));
    Step(1);
    EXPECT_TRUE(garage->carShows[first]->ActiveSelf());
    EXPECT_FALSE(shown->ActiveSelf());
    garage->BuyCarDragEnd(int(other));
    EXPECT_EQ(garage->carShows[other].Get(), shown) << "a model once built is shown again, not rebuilt";
    EXPECT_EQ(made(), 2u);
    EXPECT_FALSE(log.Contains("no show model"));
}

TEST_F(GarageTest, ALockedCarOnShowIsNeverStoredAsTheCurrentCar)
{
    Store().SetInt("firstEnter", 1);
    engine::SceneManager::Get()->LoadScene("Garage");
    Step(3);
    Garage* garage = Garage::garage.Get();
    ASSERT_NE(garage, nullptr);
    int locked = -1;
    // Takes the first car that is not owned. The index stays at -1 if all are owned, and the
    // assertion then stops the test before -1 is used.
    for (size_t i = 0; i < garage->cars.size() && locked < 0; ++i)
        if (!garage->cars[i]->isunlcok()) locked = int(i);
    ASSERT_GE(locked, 0);
    for (bool throughPlay : {true, false}) {  // the play button, or a mode button straight away
        SCOPED_TRACE(throughPlay ? "play" : "mode");
        // Selected again in each pass, because the pass before left the garage on car1.
        garage->BuyCarDragEnd(locked);
        if (throughPlay) garage->Play();
        // Both ways in end here, so this call alone has to drop the locked car, in the stored
        // choice and on the page alike.
        garage->OnModePlay();
        EXPECT_EQ(User().nowcar(), "car1");
        EXPECT_EQ(garage->GetNowCar()->Key(), "car1");
    }
}

// Needs no engine, so it is a plain test without the fixture. It runs the generator in its check
// mode through the shell; python3 has to be on the path, and any exit status other than 0 fails
// the test.
TEST(GarageContentTest, ShowModelsMatchTheirGenerator)
{
    const std::string cmd = "python3 " + std::string(GAME_SOURCE_DIR) + "/content/generators/garage_shows.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace

#include "game/core/GDEItemData.h"
#include "game/frontend/CarItemsView.h"

namespace {

// Adds single item cells to the bare garage, so that paints and wheels can be tried on and bought
// without the scrolling lists.
class GarageItemsTest : public GarageTest {
protected:
    // Type 1 makes a paint cell and 0 a wheel cell, and it is set before the item is handed over.
    // An unknown key is reported as a non-fatal failure, after which the cell is given a null
    // item.
    CarItemsView* Cell(const std::string& key, int type)
    {
        auto* cell = engine::GameObject::Create("Cell_" + key)->AddComponent<CarItemsView>();
        cell->type = type;
        std::shared_ptr<GDEItemData> item;
        EXPECT_TRUE(GDEDataExtensions::TryGetCustom<GDEItemData>(key, item));
        cell->SetData(item);
        return cell;
    }
    std::string Key(const std::shared_ptr<GDEItemData>& item) { return item ? item->Key() : ""; }
};

// Follows one paint through try-on, purchase and the check made before play. With 200 coins
// car1_Paint2 is bought, the coins drop to 0 and the paint stays on; with 199 the purchase fails
// and car1_Paint1 returns. A locked wheel on the car takes even the bought paint back.
TEST_F(GarageItemsTest, PaintsAndWheelsAreTriedOnBoughtAndRevertedWhenNotOwned)
{
    struct Case {
        const char* name;
        int money;
        bool buy;
        bool withLockedWheel;
        int moneyAfter;
        const char* paintAfterPlay;
        const char* wheelAfterPlay;
    } cases[] = {
        {"tried on only", 1000, false, false, 1000, "car1_Paint1", "car1_Wheel1"},
        {"bought one short", 199, true, false, 199, "car1_Paint1", "car1_Wheel1"},
        {"bought exactly", 200, true, false, 0, "car1_Paint2", "car1_Wheel1"},
        {"owned paint with a locked wheel", 200, true, true, 0, "car1_Paint1", "car1_Wheel1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        RelaunchWithClock();
        Garage* garage = OpenGarage();
        std::shared_ptr<GDECarData> car = garage->GetNowCar();
        ASSERT_EQ(car->Key(), "car1");
        User().Set_money(c.money);
        CarItemsView* paint = Cell("car1_Paint2", 1);
        paint->OnClick();
        EXPECT_EQ(Key(car->nowpaint()), "car1_Paint2");
        EXPECT_EQ(Key(car->temppaint()), "car1_Paint1");
        // Confirms the purchase on the cell itself, without going through the unlock box.
        if (c.buy) paint->BuyYes();
        EXPECT_EQ(User().money(), c.moneyAfter);
        if (c.withLockedWheel) {
            Cell("car1_Wheel2", 0)->OnClick();
            EXPECT_EQ(Key(car->nowwheel()), "car1_Wheel2");
        }
        // Runs the check directly, so the case covers the surface alone and not the rest of what
        // starting a mode does.
        garage->CheckCarSurface();
        EXPECT_EQ(Key(car->nowpaint()), c.paintAfterPlay);
        EXPECT_EQ(Key(car->nowwheel()), c.wheelAfterPlay);
    }
}

// The notification carries its sender as a plain component, so the receiver has to find out its
// kind before treating it as a cell. An image in its place must leave the paint alone and log a
// warning.
TEST_F(GarageItemsTest, ATryOnFromAnotherKindOfSenderIsRefused)
{
    Garage* garage = OpenGarage();
    std::shared_ptr<GDECarData> car = garage->GetNowCar();
    const std::string before = Key(car->nowpaint());
    auto* stranger = engine::GameObject::Create("BuyButton")->AddComponent<engine::Image>();
    NotificationCenter::DefaultCenter()->PostNotification(stranger, "ChangeColor");
    EXPECT_EQ(Key(car->nowpaint()), before);
    EXPECT_TRUE(log.Contains("is not an item cell", engine::LogLevel::Warning));
}

}  // namespace

#include "game/core/Loading.h"
#include "game/frontend/ModeSelect.h"
#include "game/frontend/ModeSelect_Career.h"
#include "game/ui/widget/WidgetManager.h"
#include "game/ui/widget/wSingleton.h"

namespace {

TEST_F(GarageTest, PlayOpensTheModePanelAndCareerStartsTheFirstLevel)
{
    // firstEnter is left unset here, unlike in the other scene tests, because the direct way into
    // the first level depends on it.
    engine::SceneManager::Get()->LoadScene("Garage");
    Step(3);
    Garage* garage = Garage::garage.Get();
    ASSERT_NE(garage, nullptr);
    garage->Play();
    Step(30);
    auto* widgets = wSingleton<Druvex::Widget::WidgetManager>::Instance();
    ASSERT_NE(widgets, nullptr);
    // The mode panel has to be the one widget on the stack; a second entry would mean that
    // something else had opened with it.
    ASSERT_EQ(widgets->nowStackSize(), 1);
    engine::GameObject* career = engine::GameObject::Find("Career");
    ASSERT_NE(career, nullptr);
    career->GetComponent<ModeSelect_Career>()->PlayMode();  // fresh install: straight into the level
    // The scene asked for is read from the loading code, so the test need not wait for the level
    // itself.
    EXPECT_EQ(Loading::loadName, "ingame");
    EXPECT_EQ(Store().GetInt("firstEnter", 0), 1);
    EXPECT_EQ(User().nowcar(), "car1");
}

}  // namespace

#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "game/frontend/DailyBonusControl.h"

namespace {

// The garage's video button and the shop's video offer pay by taps once a video has loaded; before
// that their faces say so, and the shop's no-video face explains why.
TEST_F(GarageTest, GarageAndShopVideoButtonsPayOnceAVideoHasLoaded)
{
    DailyBonusControl::TodayIsFirstEnterGame();  // not the day's first visit: the daily bonus stays shut
    engine::SceneManager::Get()->LoadScene("Garage");
    Step(3);
    Garage* garage = Garage::garage.Get();
    ASSERT_NE(garage, nullptr);
    engine::GameObject* video = engine::GameObject::Find("Canvas/VideoCoins");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->GetTransform()->Find("Loading")->GetGameObject()->ActiveSelf()) << "no video at first";
    auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
    // Turns seconds into frames of 0.02 s, so 20 s are 1000 frames. A failed step is reported
    // right after its own script, which shows which tap went wrong.
    auto run = [&](engine::InputScript script, double seconds) {
        runner->Run(std::move(script));
        Step(int(seconds * 50), 0.02);
        EXPECT_EQ(runner->FailedSteps(), 0);
    };
    Step(5 * 50, 0.02);  // the simulated network loads a video
    EXPECT_TRUE(video->GetTransform()->Find("Ready")->GetGameObject()->ActiveSelf());
    // Payments are measured against this amount, so the starting coins do not matter: the garage's
    // video adds 300 and the shop's a further 1000, which makes 1300 in all.
    const int before = User().money();
    run(engine::InputScript().Tap("Canvas/VideoCoins"), 20);
    EXPECT_EQ(User().money(), before + 300);

    garage->GoShop();
    // Five seconds for the shop to open before its button is looked up; the lookup is asserted so
    // that an absent button is told apart from a tap that paid nothing.
    Step(5 * 50, 0.02);
    ASSERT_NE(engine::GameObject::Find("ShopPanle/FreeCoins/WatchAd"), nullptr);
    run(engine::InputScript().Tap("ShopPanle/FreeCoins/WatchAd"), 20);
    EXPECT_EQ(User().money(), before + 1300);
    EXPECT_EQ(Store().GetInt("CanWatchTimes", 0), 1);
}

}  // namespace
