/*
 * Checks the panels that sell or show lives and fuel: when their video offers are covered, what a
 * purchase costs and adds, and how the life bar follows the stored count. Most tests build a panel
 * by hand, filling in its masks and texts before the first frame, and call its reward methods
 * directly. The last one opens the shipped panel from the fuel gauge and presses its real button,
 * which also covers the wiring. PPAdder or OilAdder is fetched and given a frame first, because
 * the panels work on the counts these look after.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/LifeSlider.h"
#include "game/frontend/OiShowlPanel.h"
#include "game/frontend/OilAddCanvas.h"
#include "game/frontend/OilAdder.h"
#include "game/frontend/PPAdder.h"
#include "game/frontend/PPAdderCanvas.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class RefillPanelsTest : public frontend_test::FrontendTest {};

TEST_F(RefillPanelsTest, LivesVideoIsCoveredWheneverALifeWouldBeWasted)
{
    // The offer is covered at the maximum, and also at 10 of 12, which is still below it; 9 of 12
    // leaves it open.
    struct Case {
        int lives, maxLives;
        bool covered;
    } cases[] = {{5, 5, true}, {3, 5, false}, {10, 12, true}, {9, 12, false}, {2, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + "/" + std::to_string(c.maxLives));
        Store().DeleteAll();
        RelaunchWithClock();
        User().Set_maxPP(c.maxLives);
        User().Set_gamePP(c.lives);
        PPAdder::GetSington();
        Step(1);
        engine::GameObject* root = engine::GameObject::Create("PPAddCanvas");
        auto* panel = root->AddComponent<PPAdderCanvas>();
        panel->watchADsMask = engine::GameObject::Create("Mask");
        panel->remainTime_OneLife = root->AddComponent<engine::Text>();
        Step(1);
        EXPECT_EQ(panel->watchADsMask->ActiveSelf(), c.covered);
        // 10 of 12 skips this part: it is covered but not full. At the maximum no wait is shown,
        // and even a finished video must leave the count as it is.
        if (c.lives >= c.maxLives) {
            EXPECT_EQ(panel->remainTime_OneLife->GetText(), "00:00");
            panel->SuccessWatchADs();
            EXPECT_EQ(User().gamePP(), c.lives);
        }
    }
}

TEST_F(RefillPanelsTest, RefuelByCoinsAndVideoStopsAtAFullTank)
{
    // 200 coins buy 60 units, so 20 becomes 80 and 300 coins become 100. With 199 coins, or with a
    // full tank, neither amount changes. The video takes 80 up to 100, where the tank is full.
    struct Case {
        const char* name;
        float oil;
        int money;
        bool byVideo;
        float oilAfter;
        int moneyAfter;
    } cases[] = {
        {"coins, enough", 20.0f, 300, false, 80.0f, 100},
        {"coins, too few", 20.0f, 199, false, 20.0f, 199},
        {"coins, full tank", 100.0f, 300, false, 100.0f, 300},
        {"video", 80.0f, 0, true, 100.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RelaunchWithClock();
        User().Set_gameOil(c.oil);
        User().Set_money(c.money);
        // This local is the OilAdder and hides the fixture's clock of the same name, so device
        // time can't be moved through it here.
        OilAdder* clock = OilAdder::GetSington();
        Step(1);
        // Puts the adder in the state it has after making its offer, so that the last check can
        // see the panel re-arm it.
        clock->postOnBuyOil = false;
        engine::GameObject* root = engine::GameObject::Create("OilAddCanvas");
        auto* panel = root->AddComponent<OilAddCanvas>();
        panel->coinPrice = 200;
        panel->watchADsMask = engine::GameObject::Create("VideoMask");
        panel->coinbuybuttonMask = engine::GameObject::Create("CoinMask");
        Step(1);
        EXPECT_EQ(panel->watchADsMask->ActiveSelf(), c.oil >= 100.0f);
        if (c.byVideo)
            panel->SuccessWatchADs();
        else
            panel->OnCoinBuyOil();
        EXPECT_FLOAT_EQ(User().gameOil(), c.oilAfter);
        EXPECT_EQ(User().money(), c.moneyAfter);
        EXPECT_EQ(clock->postOnBuyOil, c.oilAfter != c.oil);  // a refill closes the panel and re-arms it
    }
}

TEST_F(RefillPanelsTest, LifeBarMovesOneCellPerFrameTowardsTheStoredCount)
{
    User().Set_maxPP(5);
    User().Set_gamePP(3);
    PPAdder::GetSington();
    Step(1);
    auto* bar = engine::GameObject::Create("LifeBar")->AddComponent<LifeSlider>();
    std::vector<engine::Image*> images;
    // The cells are added after the component but before its first frame. The raw pointers are
    // kept in order to read each image later.
    for (int i = 0; i < 5; ++i) {
        images.push_back(engine::GameObject::Create("Cell")->AddComponent<engine::Image>());
        bar->cells.emplace_back(images.back());
    }
    Step(1);
    // Five cells face a stored count of 3. After one frame oldLifeNumber is 5; after the second,
    // the first three cells are lit, so the bar empties from its end.
    EXPECT_EQ(bar->oldLifeNumber, 5);
    Step(1);
    int enabled = 0;
    for (engine::Image* image : images) enabled += image->IsEnabled() ? 1 : 0;
    EXPECT_EQ(enabled, 3);
    EXPECT_TRUE(images[0]->IsEnabled() && images[1]->IsEnabled() && images[2]->IsEnabled());
}

// The gauge's buy button opens the shipped panel, whose offers read from its fields and whose coin
// button refuels and closes it.
TEST_F(RefillPanelsTest, FuelGaugeOpensTheShippedRefuelPanel)
{
    RelaunchWithClock();
    User().Set_gameOil(20.0f);
    User().Set_money(300);
    OilAdder::GetSington();
    Step(1);
    engine::GameObject::Create("Gauge")->AddComponent<OiShowlPanel>()->OnBuyOil();
    Step(1);
    EXPECT_FALSE(log.Contains("no template"));
    auto panels = engine::FindObjectsOfTypeName("OilAddCanvas");
    ASSERT_EQ(panels.size(), 1u);
    engine::Transform* root = panels[0]->GetTransform();
    // The lookups are chained without checks, so a path must name an existing object that carries
    // a Text.
    auto text = [&](const char* path) {
        return root->Find(path)->GetGameObject()->GetComponent<engine::Text>()->GetText();
    };
    // These labels match the purchase below: 20 + 60 is 80 units, and 300 - 200 leaves 100 coins.
    EXPECT_EQ(text("Panel/CoinBuy/Price"), "200");
    EXPECT_EQ(text("Panel/CoinBuy/Pesent"), "60%");
    EXPECT_EQ(text("Panel/WatchADs/Pesent"), "50%");
    EXPECT_FALSE(root->Find("Panel/WatchADs/Mask")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(root->Find("Panel/Garage")->GetGameObject()->ActiveSelf());  // not inside a level
    // Pressing the button, and not calling the panel's method, proves that the shipped panel is
    // wired up. The frame that follows lets the panel go away before it is searched for.
    root->Find("Panel/CoinBuy")->GetGameObject()->GetComponent<engine::Button>()->Press();
    Step(1);
    EXPECT_FLOAT_EQ(User().gameOil(), 80.0f);
    EXPECT_EQ(User().money(), 100);
    EXPECT_TRUE(engine::FindObjectsOfTypeName("OilAddCanvas").empty());
}

}  // namespace
