/*
 * Checks how store addresses are recognised, rewritten and opened, which addresses may be opened
 * at all, how a game is found to be installed, and what the promotion logger lets through. Most
 * tests are tables fed to static functions of PromotPlatForm. Results are seen in three places:
 * the returned string, the addresses recorded by the local external-apps service, and the captured
 * log.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/platform/LocalExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "game/promotion/PromotDebug.h"
#include "game/promotion/PromotPlatForm.h"
#include "tests/support/EngineFixture.h"

using namespace PromotSystem;

namespace {

class PromotPlatFormTest : public testing_support::EngineTest {
protected:
    engine::LocalExternalApps& Apps()
    {
        return static_cast<engine::LocalExternalApps&>(engine::PlatformServices::Current()->GetApps());
    }
};

TEST_F(PromotPlatFormTest, AndroidAddressesBecomeStoreAddresses)
{
    // A developer page with a numeric id is rebuilt on this host, whatever host the input had. The
    // other recognised keys become market addresses instead.
    const std::string web = "https://store.brimvale.test/store/apps/";
    struct Case {
        const char* url;
        std::string opened;
    };
    // Keys are matched without regard to case. The key decides the form: "developer?id=" carries a
    // name and becomes a publisher search, while "dev?id=" carries a number and becomes a web
    // page. With no known key, an https address passes unchanged and the rest give an empty
    // string.
    const Case cases[] = {
        {"https://x/store/apps/details?id=com.a.b", "market://details?id=com.a.b"},
        {"https://x/store/apps/DETAILS?ID=Com.A.B", "market://details?id=Com.A.B"},            // case kept in the id
        {"details?id=first&details?id=com.second", "market://details?id=com.second"},          // the last occurrence
        {"https://x/details?id=com.a&referrer=evil#frag", "market://details?id=com.a"},        // cut at & # ?
        {"https://x/store/apps/developer?id=Brim Vale", "market://search?q=pub:Brim%20Vale"},  // names encoded
        {"search?q=pub:Brimvale", "market://search?q=pub:Brimvale"},
        {"https://x/store/apps/dev?id=4820001", web + "dev?id=4820001"},
        {"https://elsewhere.test/page", "https://elsewhere.test/page"},  // unchanged
        {"javascript:alert(1)", ""},                                     // refused
        {"http://x/plain", ""},
        {"file:///etc/passwd", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each row so that the recorded list can be compared as a whole; an empty
        // result must also mean that nothing was opened.
        Apps().ClearOpenedUrls();
        EXPECT_EQ(PromotPlatForm::OpenMarketPage(c.url, PromotPlatformType::Android), c.opened);
        if (c.opened.empty())
            EXPECT_TRUE(Apps().OpenedUrls().empty());
        else
            EXPECT_EQ(Apps().OpenedUrls(), std::vector<std::string>{c.opened});
    }
    // The log keeps the lines of all rows, so these messages can be checked once after the loop.
    EXPECT_TRUE(log.Contains("Empty appOrPublisherUrl"));
    EXPECT_TRUE(
        log.Contains("Unknow Type Url:  https://elsewhere.test/page --> with : [Android, details?id=, dev?id=, "
                     "search?q=pub:, market://]"));
}

TEST_F(PromotPlatFormTest, OtherPlatformsAndTheOpenableRule)
{
    // For iOS the path is kept, and the scheme and host are replaced by the store's own.
    EXPECT_EQ(PromotPlatForm::OpenMarketPage("https://x/app/id123", PromotPlatformType::IOS),
              "itms://apps.brimvale.test/app/id123");
    // A platform with no keys set up gives an empty id and a log line rather than a failure.
    EXPECT_EQ(PromotPlatForm::GetTargetId("details?id=com.a", PromotPlatformType::Android_TapTap), "");
    EXPECT_TRUE(log.Contains("Didn't find Android_TapTap url keys configure"));

    struct Case {
        const char* url;
        bool openable;
    };
    // Only three schemes pass, each with a condition: https needs a host and no spaces, market
    // needs something after the slashes, and itms must name the one store host.
    const Case cases[] = {
        {"https://a.test/x", true},
        {"market://details?id=a", true},
        {"itms://apps.brimvale.test/app/id1", true},
        {"itms://evil.test/app/id1", false},
        {"http://a.test/", false},
        {"intent://a#Intent;end", false},
        {"https://", false},
        {"https://a.test/x y", false},
        {"market://", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PromotPlatForm::IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST_F(PromotPlatFormTest, InstalledOnlyOnAndroidThroughTheBridge)
{
    PromotResponseBodyGameInfo game;
    game.url = "https://x/store/apps/details?id=com.brimvale.ferry";
    // The package id is taken from the game's url, so the same record changes from false to true
    // once that package is installed.
    EXPECT_FALSE(PromotPlatForm::IsInstalled(game));
    Apps().InstallPackage("com.brimvale.ferry");
    EXPECT_TRUE(PromotPlatForm::IsInstalled(game));
    EXPECT_TRUE(log.Contains("com.brimvale.ferry has Installed"));
    // Without a url there is no id to ask about, so the answer is false although the package is
    // still installed.
    game.url.clear();
    EXPECT_FALSE(PromotPlatForm::IsInstalled(game));
    EXPECT_TRUE(log.Contains("Empty Bundle"));

    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    game.url = "https://x/store/apps/details?id=com.brimvale.ferry";
    EXPECT_FALSE(PromotPlatForm::IsInstalled(game));
    // The platform is set through a static call, so it is put back for the tests that follow.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
}

TEST_F(PromotPlatFormTest, LoggerLevelsAndTimeSuffix)
{
    // With debug off only Log is silenced; PrintMessage and LogError must still get through.
    PromotDebug::SetDebug(false);
    PromotDebug::Log("quiet line");
    PromotDebug::PrintMessage("loud line");
    PromotDebug::LogError("error line");
    EXPECT_FALSE(log.Contains("quiet line"));
    EXPECT_TRUE(log.Contains("loud line -> Time:", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("error line -> Time:", engine::LogLevel::Error));
    PromotDebug::SetDebug(true);
    // The same text is used again, so the check that it is absent has to stand before this call:
    // the log keeps earlier lines.
    PromotDebug::Log("quiet line");
    PromotDebug::SetDebug(false);
    EXPECT_TRUE(log.Contains("quiet line -> Time:"));
}

}  // namespace
