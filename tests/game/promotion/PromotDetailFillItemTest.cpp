/*
 * Covers the card that presents one promoted game: filling its texts and buttons, refusing empty
 * records, clearing, clicks and video slots. FillInfo takes a game record and writes it to the
 * child widgets. A click runs the listeners, which may report to the manager and open the game's
 * url; both depend on the game the card holds at that moment. The fixture therefore creates the
 * manager first and then a card with its children.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/LocalExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "game/promotion/PromotDetailFillItem.h"
#include "game/promotion/PromotSystemManagers.h"
#include "tests/support/EngineFixture.h"

using namespace PromotSystem;

namespace {

class PromotDetailFillItemTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        manager = PromotSystemManagers::Instance();
        ASSERT_NE(manager, nullptr);
        Step();  // the manager's start-up has run; its requests fail without a service
        engine::GameObject* go = engine::GameObject::CreateWithTransform("Card", "RectTransform");
        card = go->AddComponent<PromotDetailFillItem>();
        card->gameName = Child<engine::Text>("Name");
        card->rating_ValueText = Child<engine::Text>("Rating");
        card->rating_Count = Child<engine::Text>("Count");
        card->install = Child<engine::Text>("Install");
        card->price = Child<engine::Text>("Price");
        card->rating_value = Child<engine::Image>("Bar");
        // More pay buttons and decorations than a fill may show, so the tests can tell one chosen
        // item from a whole list switched on.
        for (int i = 0; i < 2; ++i) card->payforDownLoadButtons.emplace_back(Object("Pay"));
        card->freeDownLoadButtons.emplace_back(Object("Free"));
        for (int i = 0; i < 3; ++i) card->randomShowItems.emplace_back(Object("Deco"));
    }
    // Objects hang under the card, so the card must be created first; without it they would stay
    // roots.
    engine::GameObject* Object(const std::string& name)
    {
        engine::GameObject* go = engine::GameObject::CreateWithTransform(name, "RectTransform");
        go->GetTransform()->SetParent(card ? card->GetTransform() : nullptr, false);
        return go;
    }
    template <class T>
    T* Child(const std::string& name)
    {
        return Object(name)->AddComponent<T>();
    }
    // The url is set for every game, so an open that does not happen is due to the card and not to
    // an empty url.
    static std::shared_ptr<PromotGame> Game(std::string id, std::string name, std::string price = "",
                                            std::string install = "", double rating = 0, std::string count = "")
    {
        auto game = std::make_shared<PromotGame>();
        game->game_id = std::move(id);
        game->name = std::move(name);
        game->price = std::move(price);
        game->install = std::move(install);
        game->rating_value = rating;
        game->rating_count = std::move(count);
        game->url = "https://play.example.test/store/apps/details?id=com.example.game";
        return game;
    }
    // Counts each object's own active flag, whatever the state of its parents.
    static int ActiveCount(const std::vector<engine::Ref<engine::GameObject>>& list)
    {
        int n = 0;
        for (const auto& o : list) n += o->ActiveSelf() ? 1 : 0;
        return n;
    }

    PromotSystemManagers* manager = nullptr;
    PromotDetailFillItem* card = nullptr;
};

TEST_F(PromotDetailFillItemTest, FillWritesTextsButtonsAndOneDecoration)
{
    struct Case {
        std::string price, install, count;
        double rating;
        std::string ratingText, countText, installText;
        float bar;
        int paid, free;
    };
    // The bar is the rating out of five: 4.5 / 5 = 0.9 and 3 / 5 = 0.6. An install range keeps its
    // lower figure, "10,000 - 50,000" giving "(10,000)", and an empty count or install gives an
    // empty text, not "()". An empty price selects the free button, a price one of the two pay
    // buttons.
    const Case cases[] = {
        {"", "10,000 - 50,000", "120", 4.5, "(4.5)", "(120)", "(10,000)", 0.9f, 0, 1},
        {"1.99", "", "", 3.0, "(3.0)", "", "", 0.6f, 1, 0},
        {"", "500", "7", 0, "(0.0)", "(7)", "(500)", 0.0f, 0, 1},
    };
    // One card serves all cases, so each fill must also undo the last: the second case has to
    // empty the count "(120)" and hide the free button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price + "|" + c.install);
        card->FillInfo(Game("g1", "Rally", c.price, c.install, c.rating, c.count));
        EXPECT_EQ(card->gameName->GetText(), "Rally");
        EXPECT_EQ(card->rating_ValueText->GetText(), c.ratingText);
        EXPECT_EQ(card->rating_Count->GetText(), c.countText);
        EXPECT_EQ(card->install->GetText(), c.installText);
        EXPECT_EQ(card->price->GetText(), c.price);
        EXPECT_NEAR(card->rating_value->GetFillAmount(), c.bar, 1e-5);
        EXPECT_EQ(ActiveCount(card->payforDownLoadButtons), c.paid);
        EXPECT_EQ(ActiveCount(card->freeDownLoadButtons), c.free);
        // The test checks how many decorations are active, not which one.
        EXPECT_EQ(ActiveCount(card->randomShowItems), 1);
    }
}

TEST_F(PromotDetailFillItemTest, RecordWithoutIdAndNameIsRefusedAndTheShownGameKept)
{
    card->FillInfo(Game("g1", "Rally"));
    // A null record and one with both id and name empty are refused alike, and the card goes on
    // showing "g1".
    for (const auto& bad : {std::shared_ptr<PromotGame>(), Game("", "")}) {
        card->FillInfo(bad);
        ASSERT_NE(card->gameInfo, nullptr);
        EXPECT_EQ(card->gameInfo->game_id, "g1");
        EXPECT_EQ(card->gameName->GetText(), "Rally");
    }
    EXPECT_TRUE(log.Contains("Null Game Info"));
}

TEST_F(PromotDetailFillItemTest, ClickOpenAndStatisticsDoNothingWithoutAGame)
{
    auto& apps = static_cast<engine::LocalExternalApps&>(engine::PlatformServices::Current()->GetApps());
    apps.ClearOpenedUrls();
    card->FillInfo(Game("g1", "Rally"));
    // Set by hand to see that ClearInfo drops the game but leaves this list alone.
    card->resource_ids = {"r1"};
    card->ClearInfo();
    EXPECT_EQ(card->gameInfo, nullptr);
    EXPECT_EQ(card->resource_ids, std::vector<std::string>{"r1"}) << "the last game's ids are kept";
    int clicks = 0;
    // The listener gets the card itself and calls both actions without checking for a game, so the
    // checks for a missing one must be in the card.
    card->onClickEvent.AddListener([&](PromotDetailFillItem* c) {
        ++clicks;
        c->SendClickPromotEvent();
        c->OpenPromotItem();
    });
    card->InvokeClickEvent();
    card->SendDisplayedPromotEvent(true);
    // The click still reaches the listener without a game; only the reports and the opened url are
    // held back.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(manager->currentClickEventIds.empty());
    EXPECT_TRUE(manager->currentDisplayedEventIds.empty());
    EXPECT_TRUE(apps.OpenedUrls().empty());

    // The same listener now finds a game, so one click yields exactly one id, for "g2", and one
    // opened url.
    card->FillInfo(Game("g2", "Drift"));
    card->resource_ids = {"r2"};
    card->InvokeClickEvent();
    ASSERT_EQ(manager->currentClickEventIds.size(), 1u);
    EXPECT_EQ(manager->currentClickEventIds[0].game_id, "g2");
    EXPECT_EQ(apps.OpenedUrls().size(), 1u);
}

TEST_F(PromotDetailFillItemTest, VideoSlotReportsOnceAndSurvivesAThrowingListener)
{
    card->videoInfos.emplace_back();
    card->videoInfos[0].resourceType = PromotResourceType::ShortVideo;
    std::vector<std::string> reported;
    // The path is recorded before the throw, so a call counts even though it fails. The exception
    // must end in the log and not stop the card.
    card->videoInfos[0].AddStateChangeListener([&](const std::string& path) {
        reported.push_back(path);
        throw std::runtime_error("player gone");
    });
    card->FillInfo(Game("g1", "Rally"));  // no video resource: no loader, an empty path
    Step(3);
    EXPECT_EQ(reported, std::vector<std::string>{""});
    EXPECT_TRUE(log.Contains("Invoke VideoStateChageEvent : -> exception :player gone"));
    card->FillInfo(Game("g1", "Rally"));
    Step(2);
    // A slot that took the throw for a failed delivery would report again here and make the size
    // 2.
    EXPECT_EQ(reported.size(), 1u) << "the same game reports nothing new";
}

}  // namespace
