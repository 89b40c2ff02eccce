/*
 * Drives the shipped garage through scripted drags, taps and simulated reward videos, then checks
 * that the lists, the car data, the coins and the shared unlock box agree. Tests that go through
 * OpenGarage put money and settings in the store before the scene loads; a drag then moves a list,
 * and where it comes to rest decides which car, paint or wheel is tried on. The table tests wipe
 * the store and relaunch for each case, because purchases and levels outlive a relaunch. Where
 * videos are needed, the ad network is set up after the relaunch and before the garage opens.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/platform/AdNetworkSimulator.h"
#include "engine/platform/AdSimulationSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEItemData.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/BuyCarControl.h"
#include "game/frontend/BuyCarItemView.h"
#include "game/frontend/CarItemsView.h"
#include "game/frontend/Garage.h"
#include "game/frontend/PaintItemControl.h"
#include "game/frontend/WheelItemControl.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/WatchAdToUnlockItem.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "game/ui/LoopListView.h"
#include "tests/game/frontend/FrontendTestSupport.h"
#include "tests/game/ui/ControlsTestSupport.h"

namespace {

// The shipped "Garage" scene on a 1920 x 1080 screen. Its car, paint and wheel lists are 565 wide
// (five 113 wide cells, the centre slot third) with their centres at (960, 260).
class GarageListsTest : public frontend_test::FrontendTest {
protected:
    // The resolution is set once the engine is up. Drag and Tap give positions in pixels of this
    // screen, so another size would make them miss the lists.
    void SetUp() override
    {
        FrontendTest::SetUp();
        engine::Screen::SetResolution(1920, 1080);
    }
    // Writes the settings before the load so that the scene starts with them. A garage that is not
    // there gives a non-fatal failure and a null return, so callers that use the pointer assert on
    // it first.
    Garage* OpenGarage(int money = 0)
    {
        // Career mode stores the same key when it first starts a level. With it set, play opens
        // the level map instead of going straight into the level.
        Store().SetInt("firstEnter", 1);
        User().Set_money(money);
        engine::SceneManager::Get()->LoadScene("Garage");
        Step(30);  // the scene starts, the car list jumps to the car on show after 0.2 s
        Garage* garage = Garage::garage.Get();
        EXPECT_NE(garage, nullptr);
        return garage;
    }
    // A negative dx brings later items to the centre. For -113 the script moves -124.3 in eleven
    // steps of -11.3; the first is spent on the threshold, and the other ten shift the list by
    // -113, one cell.
    void Drag(float dx)
    {
        // Eleven moves of a tenth of dx each; the first crosses the drag threshold.
        Eng().GetSystem<engine::InputScriptRunner>()->Run(engine::InputScript().DragAt({960, 260}, {dx * 1.1f, 0}, 11));
        Step(26);  // the drag, its snap and the banners' tweens
    }
    void Tap(engine::Vector2 at)
    {
        Eng().GetSystem<engine::InputScriptRunner>()->Run(engine::InputScript().TapAt(at));
        Step(20);
    }
    // Index 3 is the centre slot, although that is the third one visible, because the view keeps
    // one more cell ahead of its left edge. With fewer than four active cells at() throws; a cell
    // of another type gives null.
    static CarItemsView* Centred(LoopListView* view)
    {
        return dynamic_cast<CarItemsView*>(view->GetActiveCellViews().at(3));
    }
    // A null item becomes an empty key, so a comparison fails with a readable message instead of a
    // crash.
    static std::string Key(const std::shared_ptr<GDEItemData>& item) { return item ? item->Key() : ""; }
    // With fill off no video becomes ready; with reward off a video plays but grants nothing. The
    // settings go in before SDKManager is asked for, so that the first video is requested under
    // them, and 48 frames of 0.25 s give the network 12 s.
    void UseAds(bool fill, bool reward)
    {
        engine::AdSimulationSettings settings;
        settings.rewardedVideoFill = fill;
        settings.rewardedVideoGrantsReward = reward;
        dynamic_cast<engine::AdNetworkSimulator&>(engine::PlatformServices::Current()->GetAds()).Configure(settings);
        SDKManager::Instance();
        Step(48, 0.25);  // the network starts and loads a video
    }
};

TEST_F(GarageListsTest, TheCarCarouselShowsTheCarOnShowAndFollowsDragsAndClicks)
{
    Garage* garage = OpenGarage();
    ASSERT_NE(garage, nullptr);
    LoopListView* cars = garage->buyCarScroller.Get();
    BuyCarControl* control = garage->CarControl.Get();
    ASSERT_NE(cars, nullptr);
    ASSERT_NE(control, nullptr);
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;  // the scene loads clean
    EXPECT_EQ(cars->NumberOfCells(), 24);                          // eight cars, three copies
    auto* centre = dynamic_cast<BuyCarItemView*>(cars->GetActiveCellViews().at(3));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->number, 0);
    EXPECT_EQ(centre->GetGameObject()->GetName(), "Cell_0_0");
    EXPECT_FALSE(centre->lockObj->ActiveSelf());
    EXPECT_NE(centre->view->sprite, nullptr);  // "Icon/CarIcons/1"

    // The name holds the data index and then the car's number. Three copies of eight cars make
    // index 17 car 1, as 17 mod 8 is 1, so the cell has to share the data of cars[1].
    LoopListCell* cell17 = control->GetCellView(17);
    ASSERT_NE(cell17, nullptr);
    EXPECT_EQ(cell17->GetGameObject()->GetName(), "Cell_17_1");
    EXPECT_EQ(dynamic_cast<BuyCarItemView*>(cell17)->_data, garage->cars[1]);

    Drag(-113);  // one car on
    EXPECT_EQ(garage->nowCar, 1);
    EXPECT_EQ(garage->unlockPanel->coin, garage->cars[1]->money());
    EXPECT_TRUE(garage->isnowPageLock);
    // The paint list is reloaded for the new car, from its start.
    ASSERT_FALSE(garage->paintItemControl->_data.empty());
    EXPECT_EQ(garage->paintItemControl->_data[0], garage->cars[1]->paint_list[0]);
    EXPECT_EQ(garage->paintScroller->LeadingDataIndex(), 0);
    // 226 is two cells of 113. From car 1 the list goes back to car 0 and then wraps to car 7, the
    // last of the eight.
    Drag(226);  // two back, past the start of the list
    EXPECT_EQ(garage->nowCar, 7);
    EXPECT_FALSE(log.Contains("fewer than 4"));

    // With data index 0 one slot before the centre's left neighbour, its click wraps to the list's end.
    cars->JumpToDataIndex(23);
    std::vector<LoopListCell*> active = cars->GetActiveCellViews();
    ASSERT_EQ(active[2]->dataIndex, 0);
    // The view's left edge is at 960 - 282.5 = 677.5; one cell of 113 and half a cell of 56.5
    // further on, x is 847, the middle of the second slot.
    Tap({960 - 282.5f + 113 + 56.5f, 260});  // the second slot of the view
    // The centre lies two cells after the leading one. Bringing data index 0 there makes the
    // leading index 0 - 2 + 24 = 22, and the car on show is number 0 again.
    EXPECT_EQ(cars->LeadingDataIndex(), 22);
    EXPECT_EQ(garage->nowCar, 0);
}

// Paints and wheels go through the same steps. Dragging an item to the centre puts it on the car
// at once and keeps the owned one in temppaint or tempwheel; the box then offers the unlock, and
// OnModePlay settles which of the two stays on.
TEST_F(GarageListsTest, PaintsAndWheelsAreTriedOnByDraggingAndUnlockedThroughTheBox)
{
    enum class How { CoinsShort, CoinsExact, VideoWatched, VideoSkipped };
    struct Case {
        const char* name;
        bool paint;
        How how;
        // An item costs 200, so 199 coins buy nothing and remain, while 200 leave 0. A video
        // leaves the coins as they were, whether it pays out or not.
        int money;
        int moneyAfter;
        bool owned;
    } cases[] = {
        {"paint, one coin short", true, How::CoinsShort, 199, 199, false},
        {"paint, exactly enough", true, How::CoinsExact, 200, 0, true},
        {"paint by video", true, How::VideoWatched, 50, 50, true},
        {"paint, video skipped", true, How::VideoSkipped, 50, 50, false},
        {"wheels, one coin short", false, How::CoinsShort, 199, 199, false},
        {"wheels, exactly enough", false, How::CoinsExact, 200, 0, true},
        {"wheels by video", false, How::VideoWatched, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The relaunch runs over the same store, so wiping comes first. Otherwise an item bought
        // in one case would still be owned in the next.
        Store().DeleteAll();
        RelaunchWithClock();
        // Set again after the relaunch, since the drag below counts on the 1920 x 1080 layout.
        engine::Screen::SetResolution(1920, 1080);
        // Runs before the garage opens, so a video is already loaded when the box asks for one.
        // The coin cases leave the ad network alone.
        if (c.how == How::VideoWatched || c.how == How::VideoSkipped) UseAds(true, c.how == How::VideoWatched);
        Garage* garage = OpenGarage(c.money);
        ASSERT_NE(garage, nullptr);
        std::shared_ptr<GDECarData> car = garage->GetNowCar();
        if (c.paint)
            garage->PaintClick();
        else
            garage->WheelClick();
        Step(20);
        LoopListView* list = (c.paint ? garage->paintScroller : garage->wheelScroller).Get();
        ASSERT_EQ(Centred(list)->number, 0);
        Drag(-113);  // the second item, locked, 200 coins
        const std::string tried = c.paint ? "car1_Paint2" : "car1_Wheel2";
        const std::string owned = c.paint ? "car1_Paint1" : "car1_Wheel1";
        EXPECT_EQ(Key(c.paint ? car->nowpaint() : car->nowwheel()), tried);
        EXPECT_EQ(Key(c.paint ? car->temppaint() : car->tempwheel()), owned);
        // The box is one shared object. Its price, its question and its message target have to be
        // those of the cell now in the centre, or the unlock would go to another item.
        WatchAdToUnlockItem* box = WatchAdToUnlockItem::Sington();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->itembuyText->GetText(), "200");
        EXPECT_EQ(box->info->GetText(), c.paint ? "Do you wanna unlock this paint?" : "Do you wanna unlock this tyre?");
        EXPECT_EQ(box->messTarget.Get(), Centred(list)->GetGameObject());
        if (c.how == How::CoinsShort || c.how == How::CoinsExact) {
            box->OnBuy();
        } else {
            box->OnWatchAd();
            // 100 frames of 0.25 s are 25 s on the virtual clock, enough for the video and its
            // reward callback.
            Step(100, 0.25);  // the video plays out
        }
        Step(2);
        EXPECT_EQ(User().money(), c.moneyAfter);
        // The item's data and the lock picture on its cell are checked apart, because the picture
        // has to be refreshed after the unlock.
        EXPECT_EQ(Centred(list)->_data->isunlcok(), c.owned);
        EXPECT_EQ(Centred(list)->lockObj->ActiveSelf(), !c.owned);
        EXPECT_EQ(InfoWindowsCtrl::sington.Get() != nullptr, c.how == How::CoinsShort);  // the coin dialog
        garage->OnModePlay();  // the surface check keeps a bought item and reverts a tried one
        EXPECT_EQ(Key(c.paint ? car->nowpaint() : car->nowwheel()), c.owned ? tried : owned);
        EXPECT_EQ(User().nowcar(), "car1");
    }
}

// The surface check treats paint and wheels as a pair: one part that is not owned sends both back
// to the stored choice. The paint stays bought, and its 200 coins stay spent, but the car wears
// car1_Paint1 again.
TEST_F(GarageListsTest, ALockedWheelRevertsTheTriedPaintToo)
{
    Garage* garage = OpenGarage(1000);
    ASSERT_NE(garage, nullptr);
    std::shared_ptr<GDECarData> car = garage->GetNowCar();
    garage->PaintClick();
    Step(20);
    Drag(-113);
    WatchAdToUnlockItem::Sington()->OnBuy();  // the paint is bought: 800 left
    garage->WheelClick();
    Step(20);
    // Two cells of 113 take the list from car1_Wheel1 past the second set to car1_Wheel3.
    Drag(-226);  // the third wheel set, locked
    EXPECT_EQ(Key(car->nowwheel()), "car1_Wheel3");
    garage->CheckCarSurface();
    EXPECT_EQ(Key(car->nowwheel()), "car1_Wheel1");
    // The bought paint is on the car but never became the last owned choice.
    EXPECT_EQ(Key(car->nowpaint()), "car1_Paint1");
    EXPECT_EQ(User().money(), 800);
}

TEST_F(GarageListsTest, FewerThanFourListCellsOnlyRefreshThePage)
{
    Garage* garage = OpenGarage(1000);
    ASSERT_NE(garage, nullptr);
    LoopListView* list = garage->paintScroller.Get();
    // At 150 wide the list has room for little more than one cell of 113. The reload is needed to
    // rebuild the cells for the new width, and the assertion then makes sure that the centre index
    // 3 does not exist.
    engine::RectTransform::Of(list)->SetSizeDelta({150, 120});
    list->ReloadData(0.0f);
    ASSERT_LT(list->GetActiveCellViews().size(), 4u);
    const std::string before = Key(garage->GetNowCar()->nowpaint());
    // With no centre cell to read, the garage must log a warning and leave the paint on the car as
    // it is.
    garage->PaintDragEnd(1);
    EXPECT_EQ(Key(garage->GetNowCar()->nowpaint()), before);
    EXPECT_TRUE(log.Contains("fewer than 4", engine::LogLevel::Warning));
    // An index past the car's paints is handled in the same way, with a warning of its own.
    garage->PaintDragEnd(9);
    EXPECT_TRUE(log.Contains("outside the car's list", engine::LogLevel::Warning));
}

// Covers the video upgrade from the garage's button through the simulated network to the reward. A
// level goes up by one when a video was ready and watched, and 5 is the top, so a watched video at
// level 5 changes nothing.
TEST_F(GarageListsTest, UpgradeByVideoThroughTheAdNetwork)
{
    struct Case {
        const char* name;
        bool fill;
        bool watched;
        int level;
        int levelAfter;
    } cases[] = {
        {"watched", true, true, 3, 4},     {"watched to the top", true, true, 4, 5}, {"skipped", true, false, 3, 3},
        {"none ready", false, true, 3, 3}, {"at the top", true, true, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        RelaunchWithClock();
        UseAds(c.fill, c.watched);
        Garage* garage = OpenGarage();
        ASSERT_NE(garage, nullptr);
        // The level is written straight into the car data, so the page has to be refreshed before
        // the upgrade is asked for.
        garage->GetNowCar()->Set_nowLevel(c.level);
        garage->FreashPage();
        garage->OnFullUpdate();
        Step(100, 0.25);
        EXPECT_EQ(garage->GetNowCar()->nowLevel(), c.levelAfter);
        // The bar shows the level as a part of five: level 4 fills 0.8 of it and level 5 all of
        // it.
        EXPECT_FLOAT_EQ(garage->levelImage->GetFillAmount(), c.levelAfter / 5.0f);
    }
}

TEST_F(GarageListsTest, TheLevelMapShowsTheLevelAndSkipsItByVideo)
{
    struct Case {
        const char* name;
        bool watched;
        int levelAfter;
        const char* label;
    } cases[] = {{"watched", true, 2, "Level 02"}, {"skipped", false, 1, "Level 01"}};
    // Looked up again at each call, because the garage scene loads anew after a skip and the
    // earlier label object goes with the old scene.
    auto label = [] {
        return engine::GameObject::Find("Canvas/LevelPanel/LevelLabel")->GetComponent<engine::Text>()->GetText();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        RelaunchWithClock();
        UseAds(true, c.watched);
        ASSERT_NE(OpenGarage(), nullptr);
        EXPECT_EQ(label(), "Level 01");
        engine::GameObject* skip = engine::GameObject::Find("Canvas/LevelPanel/SkipLevel");
        ASSERT_NE(skip, nullptr);  // offered: career, not the last level, the next one still locked
        // The map is opened by setting its scale directly, not through the play button, and gets a
        // frame before the script looks for the button to tap.
        engine::GameObject::Find("Canvas/LevelPanel")->GetTransform()->SetLocalScale({1, 1, 1});
        Step(1);
        Eng().GetSystem<engine::InputScriptRunner>()->Run(engine::InputScript().Tap("Canvas/LevelPanel/SkipLevel"));
        Step(100, 0.25);  // the video, then the garage loads again
        EXPECT_EQ(User().nowlevel(), c.levelAfter);
        // The garage is fetched afresh from its static reference; a pointer taken before the
        // reload would belong to the old scene.
        ASSERT_NE(Garage::garage.Get(), nullptr);
        EXPECT_EQ(label(), c.label);
        std::shared_ptr<GDELevelDataData> next;
        // The skip has to unlock the next level as well as move the current one on, and an
        // unwatched video must do neither.
        ASSERT_TRUE(GDEDataExtensions::TryGetCustom<GDELevelDataData>("level2", next));
        EXPECT_EQ(next->isunlcok(), c.watched);
    }
}

TEST_F(GarageListsTest, TheCarListFindsTheCarOnShowWhileTheGameIsPaused)
{
    // Written straight to the user data, which lets a car that is not owned be the one on show.
    // The data's key order puts car2 at index 3.
    User().Set_nowcar("car2");  // the fourth car
    engine::SceneManager::Get()->LoadScene("Garage");
    Step(2);
    Garage* garage = Garage::garage.Get();
    ASSERT_NE(garage, nullptr);
    ASSERT_EQ(garage->nowCar, 3);
    // The game is frozen shortly after the load, so the list's delayed jump to the car on show has
    // to come about with the time scale at 0.
    controls_test::FreezeGame();
    Step(30);
    // Makes sure the freeze lasted through all 30 frames; otherwise the check on the centre cell
    // would prove nothing about a paused game.
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    auto* centre = dynamic_cast<BuyCarItemView*>(garage->buyCarScroller->GetActiveCellViews().at(3));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->number, 3);
    EXPECT_TRUE(centre->lockObj->ActiveSelf());
}

TEST_F(GarageListsTest, TheGarageSoundsAreThere)
{
    OpenGarage();
    for (const char* group : {"Buy", "upgrade", "Paint", "WheelUpdate"}) {
        // The source is checked for null before it is asked whether it plays, so a group that
        // gives no source fails under its own name.
        engine::AudioSource* source = engine::AudioManager::PlaySound(group);
        ASSERT_NE(source, nullptr) << group;
        EXPECT_TRUE(source->IsPlaying()) << group;
    }
}

}  // namespace
