// The small pieces of the menu screens: the unlock pop, the driver card and the collection arrows.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/TimeManager.h"
#include "game/frontend/PlayerInfoWindows.h"
#include "game/frontend/Pokedex.h"
#include "game/frontend/UnlockAnimate.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class MenuPiecesTest : public frontend_test::FrontendTest {};

// The pops are checked in two phases. With time scale 0 only the first drop may show, and once the
// scale is 1 the items must move one after another.
TEST_F(MenuPiecesTest, UnlockAnimatePopsItsItemsInTurnOnGameTime)
{
    auto* anim = engine::GameObject::Create("Unlock")->AddComponent<UnlockAnimate>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* item = engine::GameObject::Create("Item" + std::to_string(i));
        // A resting scale of 2 differs from the 1 that a pop drops to, so each check can tell an
        // item at rest from one in its pop.
        item->GetTransform()->SetLocalScale({2, 2, 2});
        anim->list.emplace_back(item->GetTransform());
    }
    Step();
    auto scale = [&](int i) { return anim->list[size_t(i)]->GetLocalScale().x; };

    // Paused: the first pop drops at once but springs back only on game time; the later ones wait.
    TimeManager::Set_scale(0);
    anim->shake();
    // Thirty steps of 0.02 make 0.6 s, five times the 0.12 s by which the second item must have
    // moved below. A pop timed on unscaled time would therefore fail here.
    Step(30, 0.02);
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    EXPECT_FLOAT_EQ(scale(1), 2.0f);
    EXPECT_FLOAT_EQ(scale(2), 2.0f);

    TimeManager::Set_scale(1);
    Step(3, 0.02);  // 0.06 s: the first item is springing back, the others wait their turn
    EXPECT_NE(scale(0), 1.0f);
    EXPECT_FLOAT_EQ(scale(1), 2.0f);
    EXPECT_FLOAT_EQ(scale(2), 2.0f);
    Step(3, 0.02);  // 0.12 s
    EXPECT_NE(scale(1), 2.0f);
    EXPECT_FLOAT_EQ(scale(2), 2.0f);
    // Another 50 steps add 1 s, time enough for the last item to finish as well. The small
    // tolerance allows for rounding in the spring.
    Step(50, 0.02);  // every pop springs back to the recorded scale
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale(i), 2.0f, 1e-4f) << i;
}

TEST_F(MenuPiecesTest, PlayerInfoWindowsFillsTheDriverCardFromACarRecord)
{
    engine::GameObject* card = engine::GameObject::Create("Card");
    auto* info = card->AddComponent<PlayerInfoWindows>();
    info->head = engine::GameObject::Create("Head")->AddComponent<engine::Image>();
    info->playerName = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    info->comeFrom = engine::GameObject::Create("From")->AddComponent<engine::Text>();
    info->age = engine::GameObject::Create("Age")->AddComponent<engine::Text>();
    // A missing schema becomes an empty list, which the next assertion rejects. Without that, the
    // loop would run zero times and the test would pass with nothing checked.
    const auto keys = GDEDataExtensions::GetKeysList("Car").value_or(std::vector<std::string>{});
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::shared_ptr<GDECarData> car;
        ASSERT_TRUE(GDEDataExtensions::TryGetCustom<GDECarData>(key, car));
        // Cleared for each record, so a "no picture" line can come only from the LoadData call
        // below.
        log.Clear();
        info->LoadData(*car);
        EXPECT_EQ(info->playerName->GetText(), "Name:" + car->playerName());
        EXPECT_EQ(info->comeFrom->GetText(), "From:" + car->comefrom());
        EXPECT_EQ(info->age->GetText(), "Age:  " + std::to_string(car->age()));
        ASSERT_NE(info->head->GetSprite(), nullptr);  // every shipped head picture is there
        EXPECT_FALSE(log.Contains("no picture"));
    }
}

TEST_F(MenuPiecesTest, PokedexArrowsShowOnlyWhereThereIsAPageToGo)
{
    // Pages count from zero while the second number is a total, so page 2 of 3 is the last one and
    // shows only the left arrow.
    struct Case {
        int page, pages;
        bool left, right;
    } cases[] = {{0, 1, false, false}, {0, 3, false, true}, {1, 3, true, true}, {2, 3, true, false}};
    auto* pages = engine::GameObject::Create("Pages")->AddComponent<PageSelect>();
    auto* dex = engine::GameObject::Create("Dex")->AddComponent<Pokedex>();
    dex->pages = pages;
    dex->LeftButton = engine::GameObject::Create("Left")->AddComponent<engine::Button>();
    dex->RightButton = engine::GameObject::Create("Right")->AddComponent<engine::Button>();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " of " + std::to_string(c.pages));
        pages->nowPage = c.page;
        pages->maxPage = c.pages;
        Step();
        EXPECT_EQ(dex->LeftButton->GetGameObject()->ActiveSelf(), c.left);
        EXPECT_EQ(dex->RightButton->GetGameObject()->ActiveSelf(), c.right);
        // The handlers are invoked even while their arrow is hidden, so they must keep the page in
        // range themselves.
        dex->RightButton->onClick.Invoke();  // bound at start; stops at the last page
        EXPECT_EQ(pages->nowPage, c.page < c.pages - 1 ? c.page + 1 : c.page);
        dex->LeftButton->onClick.Invoke();
        dex->LeftButton->onClick.Invoke();
        // From page 1 of 3, one right and two lefts go 2, 1, 0. From page 2 of 3 the right click
        // does nothing, so two lefts also end at 0. Neither may go below 0.
        EXPECT_EQ(pages->nowPage, c.page < c.pages - 1 ? std::max(c.page - 1, 0) : std::max(c.page - 2, 0));
    }
}

}  // namespace
