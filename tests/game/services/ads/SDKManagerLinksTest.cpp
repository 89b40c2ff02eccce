/*
 * Checks the ways in which the ad facade sends the player out of the game: the more-games button,
 * the rate page and the address filter. The tests put addresses on the facade and on the promotion
 * service, trigger the action and read what the local apps service was asked to open. An address
 * from the promotion service takes precedence over the facade's own.
 */
#include <string>
#include <vector>

#include "engine/platform/LocalExternalApps.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/services/ads/MoreGameButton.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/SafeUrl.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

class SDKManagerLinksTest : public services_test::ServicesTest {
protected:
    // The reference cast throws std::bad_cast if the current platform uses another apps service,
    // so the test fails there instead of reading wrong data. The list comes back by value, a
    // snapshot that later openings do not change.
    std::vector<std::string> Opened()
    {
        return dynamic_cast<engine::LocalExternalApps&>(engine::PlatformServices::Current()->GetApps()).OpenedUrls();
    }
};

// Page and window exclude each other: a row expects either one opened address or the window, not
// both.
TEST_F(SDKManagerLinksTest, MoreGamesOpensThePublisherPageUnlessTheGameListIsLoaded)
{
    struct Case {
        const char* label;
        bool publisherFlag;
        bool listLoaded;
        std::string accountUrl;  // the promotion service's publisher page
        std::string keyword;
        std::vector<std::string> opened;
        bool windowShown;
    };
    const std::vector<Case> cases = {
        {"no list: the facade's publisher page", false, false, "", "menu", {"https://publisher.example/own"}, false},
        {"publisher flag wins over a loaded list", true, true, "", "", {"https://publisher.example/own"}, false},
        {"the service's publisher page first",
         true,
         false,
         "https://service.example/pub",
         "",
         {"https://service.example/pub"},
         false},
        {"loaded list: the more-games window", false, true, "", "", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SDKManager* facade = SDKManager::Instance();
        facade->Publisher().publisherMarkDetailUrl = "https://publisher.example/own";
        auto* promotion = PromotSystem::PromotSystemManagers::Instance();
        promotion->promotFlag.enable_promote_other = true;
        promotion->promotGames.clear();
        // One default-constructed game is enough for the list to count as loaded.
        if (c.listLoaded) promotion->promotGames.push_back(std::make_shared<PromotSystem::PromotGame>());
        promotion->promotFlag.account_url = c.accountUrl;
        MoreGameButton::OpenMoreGames(c.publisherFlag, MoreGameDialogType::TapSperatorMoreGame, c.keyword);
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(promotion->InShowingPromotMoregames(), c.windowShown);
        // The key keeps its {0} unformatted: keyword "menu" gives "menu tap times {0}" with the
        // value 1. With an empty keyword no tap may be counted, so the bare " tap times {0}" must
        // read 0.
        EXPECT_EQ(Store().GetInt(c.keyword + " tap times {0}"), c.keyword.empty() ? 0 : 1);
        Relaunch();
    }
}

TEST_F(SDKManagerLinksTest, OnlySafeLinksLeaveTheGame)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    // The rows pin down the rule: the case of the scheme does not matter, itms-apps passes or
    // fails by its host, and https needs a host and is refused when it carries a user part or a
    // space.
    const Case cases[] = {
        {"https://store.example/app", true},
        {"HTTPS://store.example/app", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://apps.brimvale.test/app/id1", true},
        {"itms-apps://evil.example/app", false},
        {"http://store.example/app", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://user@store.example/", false},
        {"https://store.example/a b", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SafeUrl::IsAllowed(c.url), c.allowed);
    }
    SDKManager* facade = SDKManager::Instance();
    facade->App().appMarkDetailUrl = "http://store.example/plain";
    facade->ShowGameRatePage();
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(
        log.Contains("Refused to open an address that is not a store or https page: http://store.example/plain"));
    // The page was refused, yet the prompt is off, so the flag does not depend on the opening
    // having worked.
    EXPECT_TRUE(facade->IsRatemeDisabled()) << "the player asked to rate: the prompt stays off";

    // The facade's own address is still the refused http one, so a page that opens now must come
    // from the service.
    PromotSystem::PromotSystemManagers::Instance()->promotFlag.game_url = "https://service.example/game";
    // Without this reset the flag left by the first call would satisfy the check after the second.
    facade->ResetRateme();
    EXPECT_FALSE(facade->IsRatemeDisabled());
    facade->ShowGameRatePage();
    EXPECT_TRUE(facade->IsRatemeDisabled()) << "disabled before the page opens";
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://service.example/game"});
    EXPECT_EQ(facade->GetGameMarketUrl(), "https://service.example/game");
}

}  // namespace
