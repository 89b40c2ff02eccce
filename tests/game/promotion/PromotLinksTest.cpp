/*
 * Checks the links the promotion code builds or opens: the game's own store page, the publisher's
 * page, and web store addresses turned into the market form. Each test creates components on fresh
 * game objects, and opened addresses are read back from the local external-apps service. The last
 * test checks that the more-games button swaps its two state objects once the splash list has been
 * displayed.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/platform/LocalExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "game/promotion/AppInfos.h"
#include "game/promotion/OpenApp.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotPlatForm.h"
#include "game/promotion/PublisherInfos.h"
#include "game/services/ads/MoreGameButton.h"
#include "tests/support/EngineFixture.h"

namespace {

class PromotLinksTest : public testing_support::EngineTest {
protected:
    engine::LocalExternalApps& Apps()
    {
        // The cast is unchecked, so it holds only while the current platform services hand out a
        // LocalExternalApps.
        return static_cast<engine::LocalExternalApps&>(engine::PlatformServices::Current()->GetApps());
    }
    std::string Store() const { return "https://" + PromotSystem::PromotPlatForm::androidStoreWebHost; }
};

TEST_F(PromotLinksTest, RateFlagAndTheGamesOwnPage)
{
    auto* app = engine::GameObject::Create("AppInfos")->AddComponent<AppInfos>();
    EXPECT_FALSE(app->IsRatemeDisabled());
    // Emptied first so that the count of one below covers only what ShowGameRatePage opens.
    Apps().ClearOpenedUrls();
    app->ShowGameRatePage();
    EXPECT_TRUE(app->IsRatemeDisabled());
    ASSERT_EQ(Apps().OpenedUrls().size(), 1u);
    // Searching with rfind from position 0 can match only at index 0, which makes this a prefix
    // test.
    EXPECT_EQ(Apps().OpenedUrls()[0].rfind("market://details?id=", 0), 0u) << Apps().OpenedUrls()[0];
    EXPECT_EQ(app->GetGameMarketUrl(), "market://details?id=" + engine::Application::Identifier());
    app->ResetRateme();
    EXPECT_FALSE(app->IsRatemeDisabled());
}

TEST_F(PromotLinksTest, PublisherPageAndStoreLinks)
{
    auto* publisher = engine::GameObject::Create("Publisher")->AddComponent<PublisherInfos>();
    struct Case {
        std::string link, id, name, expected;
    };
    // The rows fix the order of preference: an explicit link wins, an id comes before a name (row
    // three has both), and a name alone becomes a search with its space encoded as %20.
    const Case cases[] = {
        {"market://details?id=a.b", "", "", "market://details?id=a.b"},
        {"", "", "Brimvale Games", "market://search?q=pub:Brimvale%20Games"},
        {"", "8841", "Brimvale Games", Store() + "/store/apps/dev?id=8841"},
    };
    for (const Case& c : cases) {
        publisher->publisherMarkDetailUrl = c.link;
        publisher->AndroidPublisherID = c.id;
        publisher->AndroidPublisherName = c.name;
        EXPECT_EQ(publisher->GetPublisherPageUrl(), c.expected);
    }
    EXPECT_EQ(OpenApp::MarketForm(Store() + "/store/apps/details?id=a.b"), "market://details?id=a.b");
    EXPECT_EQ(OpenApp::MarketForm("market://details?id=a.b"), "market://details?id=a.b");
}

TEST_F(PromotLinksTest, MoreGamesButtonLookFollowsTheSplashList)
{
    engine::GameObject* go = engine::GameObject::Create("MoreGames");
    // Kept inactive until both state objects are assigned, so the button's first active frame
    // already has them.
    go->SetActive(false);
    auto* button = go->AddComponent<MoreGameButton>();
    engine::GameObject* promoted = engine::GameObject::Create("Promoted");
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    button->promotStateObject = promoted;
    button->unPromotStateObject = plain;
    EXPECT_EQ(button->dialogType, MoreGameDialogType::SplashMoreGameList);
    PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Instance();
    ASSERT_NE(list, nullptr);
    go->SetActive(true);
    Step();
    EXPECT_FALSE(promoted->ActiveSelf());
    EXPECT_TRUE(plain->ActiveSelf());
    list->DisplayGameList();  // the list has games to show
    Step();
    EXPECT_TRUE(promoted->ActiveSelf());
    EXPECT_FALSE(plain->ActiveSelf());
}

}  // namespace
