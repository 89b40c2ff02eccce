/*
 * Drives the garage screen and its widgets, then reads back sprites, scales, balances and records.
 * Most tests load the scene through a fixture helper that sets the balance beforehand, change the
 * user's money or a car record, step some frames so the widgets can react, and check what shows.
 * The affordability checks, the two-look tab component and the item row are also exercised
 * directly, on hand-built objects where the scene is not needed. The garage works on the same car
 * records the tests change, so an edit through a car reaches the page without a reload.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEItemData.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/Garage.h"
#include "game/frontend/GarageButtonStateCtrl.h"
#include "game/frontend/GarageTip.h"
#include "game/frontend/GarageUnlockCheck.h"
#include "game/frontend/ItemBuyButton.h"
#include "game/frontend/ItemListCtrl.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "game/ui/SpriteResources.h"
#include "game/ui/ThreeStateButton.h"
#include "game/ui/UITween.h"
#include "tests/game/frontend/FrontendTestSupport.h"
#include "tests/game/ui/ControlsTestSupport.h"

namespace {

class GarageWidgetsTest : public frontend_test::FrontendTest {
protected:
    // The stored flag and the balance are written before the load, so the scene's first frames
    // already see them. The result comes from the garage's static handle and not from the load
    // call, so callers assert that it is not null before using it.
    Garage* OpenGarage(int money)
    {
        Store().SetInt("firstEnter", 1);
        User().Set_money(money);
        engine::SceneManager::Get()->LoadScene("Garage");
        Step(3);
        return Garage::garage.Get();
    }
    // Reads the red dot's own active flag, so hidden parents do not matter. Any name other than
    // the three compared here selects buyCarButton, which is how "BuyCarTab" is served. The garage
    // must be open, as its handle is used without a null check.
    static bool Lit(const char* tab)
    {
        Garage* g = Garage::garage.Get();
        const std::string name = tab;
        ThreeStateButton* b = name == "PaintTab"     ? g->paintButton.Get()
                              : name == "WheelTab"   ? g->wheelButton.Get()
                              : name == "UpgradeTab" ? g->upgredeButton.Get()
                                                     : g->buyCarButton.Get();
        return b->redPoint->GetGameObject()->ActiveSelf();
    }
    // Uses EXPECT because an ASSERT can only stand in a function returning void. A key that is not
    // found therefore marks the test as failed, but the caller still goes on with whatever the
    // lookup left in item.
    std::shared_ptr<GDEItemData> Item(const std::string& key)
    {
        std::shared_ptr<GDEItemData> item;
        EXPECT_TRUE(GDEDataExtensions::TryGetCustom<GDEItemData>(key, item));
        return item;
    }
};

TEST_F(GarageWidgetsTest, RedDotsFollowTheCoinsAndTheCarOnShowWhileTheGameIsPaused)
{
    Garage* garage = OpenGarage(0);
    ASSERT_NE(garage, nullptr);
    // With the time scale at 0, only checks that run on unscaled time or on frames can still move
    // the dots, so every expectation below also proves that pausing does not stop them.
    controls_test::FreezeGame();
    Step(2);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    // The balances sit on the edges of the prices: 199 buys nothing, 200 a paint or a wheel set,
    // 300 an upgrade, 1500 a car. The last row has money for everything, yet the locked car on
    // show keeps its paint, wheel and upgrade dots dark.
    struct Case {
        const char* name;
        int car;
        int money;
        bool paint, wheel, upgrade, buy;
    } cases[] = {
        {"nothing affordable", 0, 199, false, false, false, false},
        {"one paint and one wheel set", 0, 200, true, true, false, false},
        {"an upgrade too", 0, 300, true, true, true, false},
        {"a car too", 0, 1500, true, true, true, true},
        {"a locked car shows only the car dot", 1, 5000, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        garage->BuyCarDragEnd(c.car);
        User().Set_money(c.money);
        Step(13);  // 0.2 s
        EXPECT_EQ(Lit("PaintTab"), c.paint);
        EXPECT_EQ(Lit("WheelTab"), c.wheel);
        EXPECT_EQ(Lit("UpgradeTab"), c.upgrade);
        EXPECT_EQ(Lit("BuyCarTab"), c.buy);
    }

    // A video unlock leaves the balance as it was: the dots wait for a change of coins or car...
    garage->BuyCarDragEnd(0);
    User().Set_money(200);
    Step(13);
    ASSERT_TRUE(Lit("PaintTab"));
    // Coins are still 200 here, so the dot stays lit although the paint that lit it is now owned.
    // Moving the balance to 201 forces a new check, and with paint_list[1] owned no other paint is
    // within reach of 201 coins.
    garage->GetNowCar()->paint_list[1]->Set_isunlcok(true);
    Step(13);
    EXPECT_TRUE(Lit("PaintTab"));
    User().Set_money(201);
    Step(13);
    EXPECT_FALSE(Lit("PaintTab"));
    // ...except at the top level, where they are checked every time.
    garage->GetNowCar()->Set_nowLevel(5);
    garage->GetNowCar()->wheel_list[1]->Set_isunlcok(true);
    Step(13);
    EXPECT_FALSE(Lit("WheelTab"));
    EXPECT_FALSE(Lit("UpgradeTab"));
}

// Calls the checks without any dots or timing, so a failure here points at the price rules and one
// only in the dot test points at the refresh.
TEST_F(GarageWidgetsTest, TheRedDotChecksAloneDecideWhatIsAffordable)
{
    std::vector<std::shared_ptr<GDEItemData>> items = {Item("car1_Paint1"), Item("car1_Paint2"), Item("car1_Paint3")};
    EXPECT_FALSE(GarageUnlockCheck::CheckItemUnlock(items, 199));
    EXPECT_TRUE(GarageUnlockCheck::CheckItemUnlock(items, 200));
    // car1_Paint1 is already owned, and an owned item never counts as affordable. Even 100000
    // coins leave the result false.
    EXPECT_FALSE(GarageUnlockCheck::CheckItemUnlock({Item("car1_Paint1")}, 100000));
    Garage* garage = OpenGarage(0);
    ASSERT_NE(garage, nullptr);
    GDECarData& car = *garage->cars[0];
    // Level 4 is the last one that can still be upgraded, at a price of 300: 300 passes and 299
    // does not. At level 5 nothing is left to buy, so the balance stops mattering.
    car.Set_nowLevel(4);
    EXPECT_TRUE(GarageUnlockCheck::CheckUpgrade(car, 300));
    EXPECT_FALSE(GarageUnlockCheck::CheckUpgrade(car, 299));
    car.Set_nowLevel(5);
    EXPECT_FALSE(GarageUnlockCheck::CheckUpgrade(car, 100000));
    EXPECT_FALSE(GarageUnlockCheck::CheckBuyCar(garage->cars, 1499));
    EXPECT_TRUE(GarageUnlockCheck::CheckBuyCar(garage->cars, 1500));
}

TEST_F(GarageWidgetsTest, ThePageShowsTheUpgradeLevelAndTheFreeMark)
{
    Garage* garage = OpenGarage(300);
    ASSERT_NE(garage, nullptr);
    // These widgets hide by shrinking to scale 0 and are not deactivated, so they can still be
    // looked up while hidden. The path has to exist, since the found object is used unchecked.
    auto scale = [](const char* path) { return engine::GameObject::Find(path)->GetTransform()->GetLocalScale().x; };
    garage->UpgradeClick();
    // Setting the level on the record does not redraw the page by itself, so FreashPage follows.
    // The bar then fills to 4 / 5 = 0.8 once the steps have let the animation finish.
    garage->GetNowCar()->Set_nowLevel(4);
    garage->FreashPage();
    Step(20);
    EXPECT_FLOAT_EQ(garage->levelImage->GetFillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(scale("Canvas/UpgardeBanner/UpgradeButton"), 1.0f);
    EXPECT_FLOAT_EQ(scale("Canvas/BuyCarBanner/OnlyMoney"), 1.0f);  // car1 is free
    // The balance of 300 is exactly the upgrade's price, so it ends at 0 and the level goes from 4
    // to 5. At 5 / 5 the bar is full and the upgrade button shrinks away.
    garage->OnClickUpdate();
    Step(20);
    EXPECT_EQ(garage->GetNowCar()->nowLevel(), 5);
    EXPECT_EQ(User().money(), 0);
    EXPECT_FLOAT_EQ(garage->levelImage->GetFillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(scale("Canvas/UpgardeBanner/UpgradeButton"), 0.0f);
    garage->BuyCarDragEnd(1);  // car7 costs coins
    Step(20);
    EXPECT_FLOAT_EQ(scale("Canvas/BuyCarBanner/OnlyMoney"), 0.0f);
    EXPECT_FLOAT_EQ(scale("Canvas/CarLock"), 1.0f);
}

TEST_F(GarageWidgetsTest, TheTipGoesWithTheFirstClickOnItsTab)
{
    engine::Screen::SetResolution(1920, 1080);
    Garage* garage = OpenGarage(0);
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(engine::GameObject::Find("Canvas/Tabs/PaintTip"), nullptr);
    ThreeStateButton* tab = garage->paintButton.Get();
    // The tab must start unchosen, or the press below would not show a change. Afterwards the car
    // tab has to be unchosen too, since choosing one tab releases the other.
    ASSERT_FALSE(tab->choosed);
    tab->_button->Press();
    Step(2);
    EXPECT_EQ(engine::GameObject::Find("Canvas/Tabs/PaintTip"), nullptr);
    EXPECT_TRUE(tab->choosed);
    EXPECT_FALSE(garage->buyCarButton->choosed);
    tab->_button->Press();  // the tip is gone; its listener with it
    Step(2);
    EXPECT_TRUE(tab->choosed);

    // A free-standing component with four different sprites, so a background swapped with a text,
    // or an active look with an inactive one, would fail a comparison. Each call has to change
    // both images.
    auto* look = engine::GameObject::Create("Look")->AddComponent<GarageButtonStateCtrl>();
    look->bg = engine::GameObject::Create("Bg")->AddComponent<engine::Image>();
    look->text = engine::GameObject::Create("Text")->AddComponent<engine::Image>();
    look->activeBg = controls_test::MakeSprite("on");
    look->activetext = controls_test::MakeSprite("onText");
    look->noActiveBg = controls_test::MakeSprite("off");
    look->noActivetext = controls_test::MakeSprite("offText");
    look->SetActive();
    EXPECT_EQ(look->bg->GetSprite(), look->activeBg);
    EXPECT_EQ(look->text->GetSprite(), look->activetext);
    look->SetNoActive();
    EXPECT_EQ(look->bg->GetSprite(), look->noActiveBg);
    EXPECT_EQ(look->text->GetSprite(), look->noActivetext);
}

TEST_F(GarageWidgetsTest, TabButtonsOfTheShippedGarageSwapTheirLooksOnClick)
{
    ASSERT_NE(OpenGarage(0), nullptr);
    const char* tabs[] = {"BuyCarTab", "PaintTab", "WheelTab", "UpgradeTab"};
    // Returns null for a missing tab object as well as for a missing component, so the assertion
    // below reports the tab's name and the test does not crash.
    auto look = [](const char* tab) {
        engine::GameObject* go = engine::GameObject::Find(std::string("Canvas/Tabs/") + tab);
        return go ? go->GetComponent<GarageButtonStateCtrl>() : nullptr;
    };
    for (const char* tab : tabs) {
        GarageButtonStateCtrl* ctrl = look(tab);
        ASSERT_NE(ctrl, nullptr) << tab;
        ASSERT_TRUE(ctrl->bg && ctrl->text) << tab;
        for (const auto& sprite : {ctrl->activeBg, ctrl->activetext, ctrl->noActiveBg, ctrl->noActivetext})
            ASSERT_NE(sprite, nullptr) << tab;  // the sprites ship with the content
        // If both backgrounds were the same sprite, the comparisons after each click would pass
        // whatever the tab showed.
        EXPECT_NE(ctrl->activeBg, ctrl->noActiveBg) << tab;
    }
    // The car tab opens chosen; then each click makes its tab the only active-looking one.
    for (const char* clicked : {"", "PaintTab", "WheelTab", "UpgradeTab", "BuyCarTab"}) {
        if (*clicked) {
            engine::GameObject::Find(std::string("Canvas/Tabs/") + clicked)->GetComponent<engine::Button>()->Press();
            Step(1);
        }
        const std::string chosen = *clicked ? clicked : "BuyCarTab";
        for (const char* tab : tabs) {
            GarageButtonStateCtrl* ctrl = look(tab);
            const bool active = chosen == tab;
            EXPECT_EQ(ctrl->bg->GetSprite(), active ? ctrl->activeBg : ctrl->noActiveBg) << chosen << " " << tab;
            EXPECT_EQ(ctrl->text->GetSprite(), active ? ctrl->activetext : ctrl->noActivetext) << chosen << " " << tab;
        }
    }
}

TEST_F(GarageWidgetsTest, ItemButtonsAreLaidOutInARowAndBuyTheirItem)
{
    Garage* garage = OpenGarage(0);
    ASSERT_NE(garage, nullptr);
    // Builds a row with one template button, 50 by 50, and connects the parts by hand. The
    // connections are made before the first step, after which the list has hidden the template and
    // only its copies show.
    engine::GameObject* row = controls_test::MakeUi("Row", {0, 0});
    auto* list = row->AddComponent<ItemListCtrl>();
    engine::GameObject* copy = controls_test::MakeUi("ItemButton", {50, 50}, row);
    auto* look = copy->AddComponent<engine::Image>();
    auto* button = copy->AddComponent<ItemBuyButton>();
    button->paintColor = controls_test::MakeUi("Colour", {40, 40}, copy)->AddComponent<engine::Image>();
    button->button = look;
    button->carlock = controls_test::MakeUi("Lock", {10, 10}, copy);
    button->needmoney = controls_test::MakeUi("Price", {40, 20}, copy)->AddComponent<engine::Text>();
    list->plane = controls_test::RectOf(row);
    list->copyobj = copy;
    Step(1);
    EXPECT_FALSE(copy->ActiveSelf());

    // Paint2 comes first on purpose: the cells must keep the order given and not sort by key, and
    // list[0] is then a locked item to buy.
    list->CreatList({Item("car1_Paint2"), Item("car1_Paint1"), Item("car1_Paint3")});
    EXPECT_EQ(controls_test::RectOf(row)->GetSizeDelta(), engine::Vector2(300, 100));
    ASSERT_EQ(list->list.size(), 3u);
    // Cells stand 60 apart, the template's width of 50 plus a gap of 10. The first lies at 10 + 25
    // = 35, the gap plus half a cell, then 35 + 60 = 95 and 95 + 60 = 155.
    const float xs[] = {35, 95, 155};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(list->list[i]->GetGameObject()->ActiveSelf());
        EXPECT_EQ(controls_test::RectOf(list->list[i]->GetGameObject())->GetAnchoredPosition(),
                  engine::Vector2(xs[i], 0));
    }
    ItemBuyButton* paint2 = list->list[0].Get();
    EXPECT_TRUE(paint2->carlock->ActiveSelf());
    EXPECT_EQ(paint2->needmoney->GetText(), "200");
    // A locked item is drawn at half brightness: its swatch gets half of each checked channel of
    // the paint's colour, so a red of 0.8 would show as 0.4, and the button's own image drops to
    // 0.5.
    const engine::Color colour = paint2->data->paintcolor();
    EXPECT_FLOAT_EQ(paint2->paintColor->GetColor().r, colour.r * 0.5f);
    EXPECT_FLOAT_EQ(paint2->button->GetColor().g, 0.5f);
    EXPECT_FALSE(list->list[1]->carlock->ActiveSelf());

    // The refused purchase comes first, before any successful one could have written the log line
    // that the loop looks for. The video row starts at 0 coins to show that this way of unlocking
    // costs nothing.
    struct Case {
        const char* name;
        int money;
        bool video;
        int moneyAfter;
        bool owned;
    } cases[] = {
        {"one coin short", 199, false, 199, false},
        {"exactly enough", 200, false, 0, true},
        {"by video", 0, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful case leaves the paint owned, so the lock is put back each time. LoadData
        // then redraws the lock and the tint from the record, which setting the flag alone does
        // not do here.
        paint2->data->Set_isunlcok(false);
        paint2->LoadData(paint2->data);
        User().Set_money(c.money);
        if (c.video)
            paint2->SuccedWatchADs();
        else
            paint2->BuyYes();
        EXPECT_EQ(User().money(), c.moneyAfter);
        EXPECT_EQ(paint2->data->isunlcok(), c.owned);
        EXPECT_EQ(paint2->carlock->ActiveSelf(), !c.owned);
        EXPECT_FLOAT_EQ(paint2->button->GetColor().g, c.owned ? 1.0f : 0.5f);
        // The garage's try-on takes list cells only: the button's post is refused with a log line.
        EXPECT_EQ(log.Contains("is not an item cell", engine::LogLevel::Warning), c.owned);
    }
    EXPECT_EQ(garage->GetNowCar()->nowpaint()->Key(), "car1_Paint1");

    // A locked paint is offered through the dialog; a locked board is not offered at all.
    paint2->data->Set_isunlcok(false);
    paint2->OnClick();
    ASSERT_NE(InfoWindowsCtrl::sington.Get(), nullptr);
    // The dialog is cleared and a frame stepped so that the handle is empty again. Otherwise the
    // later check that a locked board opens no dialog would find this one.
    InfoWindowsCtrl::ClearInfo();
    Step(1);
    // Set on the template before the list is rebuilt, because the new buttons are made from it.
    // The rebuild also drops the three earlier buttons, and the step lets their removal finish
    // before the children are counted.
    button->type = 2;
    list->CreatList({Item("car1_Borad2")});
    Step(1);
    ASSERT_EQ(list->list.size(), 1u);
    EXPECT_EQ(row->GetTransform()->ChildCount(), 2);  // the template and the new button
    list->list[0]->OnClick();
    EXPECT_EQ(InfoWindowsCtrl::sington.Get(), nullptr);
    list->list[0]->SuccedWatchADs();
    EXPECT_EQ(list->list[0]->paintColor->GetSprite(), SpriteResources::Load("Icon/Installed"));
    list->list[0]->GoShop();
    EXPECT_TRUE(log.Contains("Scene \"Shop\" is not in this build; staying here", engine::LogLevel::Warning));
}

}  // namespace
