/*
 * Tests the promotion client from request signing and JSON records up to full exchanges with a
 * running service. Signing needs no engine, the records need the engine's type registry, and the
 * rest start routines on host and step frames until a callback has stored a reply or a failure.
 * Service faults and altered client settings bring about the failure paths, while the service's
 * counters and statistics file show what really arrived. The connector's static in-progress flag
 * ties requests together, so several tests check or reset it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/PlatformServices.h"
#include "game/promotion/JsonCustom.h"
#include "game/promotion/PromotDebug.h"
#include "game/promotion/ServerConnector.h"
#include "tests/game/promotion/PromotionServiceFixture.h"

using namespace PromotSystem;
using promotion_service::Fault;
using testing_support::PromotionServiceTest;

namespace {

TEST(ServerConnectorSignTest, SignsTheSortedCharactersWithoutBlanks)
{
    const std::string secret = "3bfa1d3870ae244e2dabcb9741b882d5";
    const std::string key = "7f3a9c2e5b8d4f6071a3c5e9b2d4f608";
    struct Case {
        std::string body;
        std::string timeStamp;
        std::string secret;
        std::string key;
        std::string sign;
    };
    // The first two bodies hold the same characters once blanks are dropped, so they must give the
    // same signature. In the last one the literal is split before its final letter because a is
    // also a hex digit and would otherwise be read as part of the escape in front of it.
    const Case cases[] = {
        // blanks inside values are posted but not signed
        {R"({"bundle":"com.a b","platform":"0"})", "2147483647", secret, key,
         "f5bdce4d89adc6fddd49e19a86a856b13be49557"},
        // the order of the characters does not matter
        {R"({"platform":"0","bundle":"com.ab"})", "2147483647", secret, key,
         "f5bdce4d89adc6fddd49e19a86a856b13be49557"},
        // characters beyond ASCII sort by their 16-bit code units
        {"\xc3\xa9\xe2\x82\xac"
         "a",
         "", "", "", "a34be7d984a7c2e4d48eec5a9ec5ba177668fb9b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(ServerConnector::SignText(c.body, c.timeStamp, c.secret, c.key), c.sign);
    }
    // The time stamp is a constant, the same text the first two cases sign with, so it adds no
    // variation between requests.
    EXPECT_EQ(ServerConnector::GetTimeStamp(), "2147483647");
    EXPECT_EQ(ServerConnector::MaskId("abcdef123456"), "abcd...");
}

// The records are read and written through the runtime's type registry.
class ServerConnectorRecordsTest : public testing_support::EngineTest {};

TEST_F(ServerConnectorRecordsTest, BodiesAreCompactWithBaseFieldsFirst)
{
    // Enum values and the page number are written as quoted text: Android as "0", Icon and
    // ShortVideo as "0" and "4", page 2 as "2". The shared fields bundle and platform come before
    // those of the derived record.
    EXPECT_EQ(JsonCustom::ToJson(PromotRequestBodyResourceTypeAndPage(
                  "com.x", PromotPlatformType::Android, 2, {PromotResourceType::Icon, PromotResourceType::ShortVideo})),
              R"({"bundle":"com.x","platform":"0","resource_type":["0","4"],"page":"2"})");
    EXPECT_EQ(
        JsonCustom::ToJson(PromotEventBodyDeviceAndPromotIds("dev", {PromotEventBodyPromotIDs("g1", {"r1", "r2"})})),
        R"({"device_id":"dev","info":[{"game_id":"g1","resource_ids":["r1","r2"]}]})");
}

TEST_F(ServerConnectorRecordsTest, GameShowStringsAndCacheNames)
{
    PromotGame game;
    game.rating_value = 4.46;
    // The leading blank is trimmed and the range cut at the dash, which leaves the lower bound
    // "100,000". The later value "10,000+" has no dash and is shown whole.
    game.install = " 100,000 - 500,000";
    game.rating_count = "12";
    EXPECT_EQ(game.GetRatingValueShowString(), "(4.5)");
    EXPECT_EQ(game.GetInstallCountShowString(), "(100,000)");
    EXPECT_EQ(game.GetRatingCountShowString(), "(12)");
    EXPECT_TRUE(game.IsFreeDownload());
    game.install = "10,000+";
    // An empty count gives an empty string and not a pair of empty brackets.
    game.rating_count.clear();
    EXPECT_EQ(game.GetInstallCountShowString(), "(10,000+)");
    EXPECT_EQ(game.GetRatingCountShowString(), "");

    struct Case {
        const char* id;
        PromotResourceType type;
        const char* name;
        const char* file;  // "" when refused
    };
    // A name is the type number, an underscore, the id and the extension after the last dot with
    // its case kept, so type 4, id 123 and clip.mp4 give 4_123.mp4. Ids that are empty or contain
    // slashes or dots are refused, which keeps a served id from naming another folder. A missing
    // or overlong extension, or one with a slash or blank, is refused as well.
    const Case cases[] = {
        {"123", PromotResourceType::ShortVideo, "clip.mp4", "4_123.mp4"},
        {"a_b-9", PromotResourceType::Icon, "x.y.PNG", "0_a_b-9.PNG"},
        {"../x", PromotResourceType::Icon, "i.png", ""},
        {"a/b", PromotResourceType::Icon, "i.png", ""},
        {"..", PromotResourceType::Icon, "i.png", ""},
        {"", PromotResourceType::Icon, "i.png", ""},
        {"1", PromotResourceType::Icon, "noextension", ""},
        {"1", PromotResourceType::Icon, "i.toolong", ""},
        {"1", PromotResourceType::Icon, "i./png", ""},
        {"1", PromotResourceType::Icon, "i.pn g", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PromotResponseBodyResourceInfo resource;
        resource.resource_id = c.id;
        resource.resource_type = c.type;
        resource.name = c.name;
        EXPECT_EQ(resource.GetCacheFileName(), c.file);
    }
    // Pins the length limit from both sides: 65 characters are refused and 64 accepted. The type
    // is left at its default, which gives the prefix 0.
    PromotResponseBodyResourceInfo longId;
    longId.resource_id = std::string(65, 'a');
    longId.name = "a.png";
    EXPECT_EQ(longId.GetCacheFileName(), "");
    longId.resource_id.pop_back();
    EXPECT_EQ(longId.GetCacheFileName(), "0_" + longId.resource_id + ".png");
}

class ServerConnectorTest : public PromotionServiceTest {
protected:
    // Collects what the callbacks of one request deliver. Failures are kept in a list so that the
    // size checks would also catch a failure reported twice.
    struct Outcome {
        std::shared_ptr<PromotResponseBodyPromotFlag> flag;
        std::vector<std::string> failures;
        bool Done() const { return flag || !failures.empty(); }
    };

    // The callbacks hold out by reference, so the Outcome must live until the routine has ended or
    // been stopped.
    engine::Routine Flag(Outcome& out)
    {
        return ServerConnector::RequestGamePromotFlag(
            "com.brimvale.parking", PromotPlatformType::Android,
            [&out](std::shared_ptr<PromotResponseBodyPromotFlag> r) { out.flag = std::move(r); },
            [&out](const std::string& e) { out.failures.push_back(e); });
    }
};

TEST_F(ServerConnectorTest, FlagRequestAgainstTheServiceInEachMode)
{
    struct Case {
        Fault fault;
        bool succeeds;
        bool enabled;
        const char* failureHas;
    };
    const Case cases[] = {
        {Fault::None, true, true, ""},
        {Fault::NotPromoting, true, false, ""},
        {Fault::Refuse403, false, false, "www.Error:HTTP/1.1 403"},
        {Fault::Malformed, false, false, " www.Text <html>"},
        {Fault::Truncated, false, false, " www.Text {"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fault));
        service->SetFault(c.fault);
        Outcome out;
        host->StartCoroutine(Flag(out));
        ASSERT_TRUE(StepUntil([&] { return out.Done(); }));
        // The flag must be down again after failures too, or the next round's request would be
        // refused before it was sent.
        EXPECT_FALSE(ServerConnector::inActioning());
        if (c.succeeds) {
            ASSERT_TRUE(out.flag);
            EXPECT_TRUE(out.failures.empty());
            EXPECT_EQ(out.flag->enable_promote_other, c.enabled);
            EXPECT_EQ(out.flag->code, "0000");
        } else {
            ASSERT_EQ(out.failures.size(), 1u);
            EXPECT_FALSE(out.flag);
            EXPECT_NE(out.failures[0].find(c.failureHas), std::string::npos) << out.failures[0];
        }
    }
    EXPECT_TRUE(
        log.Contains("JsonTo PromotSystem.PromotResponseBodyPromotFlag Error:<html>not json</html> -> Exception:"));
    // The forced 403 above is not counted here, so zero means that no signature was turned down.
    EXPECT_EQ(service->Refused(), 0) << "the client's signature is what the service checks";
}

TEST_F(ServerConnectorTest, WrongKeyIsRefusedAndKeysNeverLogged)
{
    // Debug output is switched on to make the connector log its requests, and off again before the
    // first assertion that can leave the test early.
    PromotSystem::PromotDebug::SetDebug(true);
    auto settings = ServerConnector::GetSettings();
    settings.appSecretId = "00000000000000000000000000000000";
    ServerConnector::Configure(settings);
    Outcome out;
    host->StartCoroutine(Flag(out));
    ASSERT_TRUE(StepUntil([&] { return out.Done(); }));
    PromotSystem::PromotDebug::SetDebug(false);
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_NE(out.failures[0].find("403"), std::string::npos);
    EXPECT_EQ(service->Refused(), 1);
    // Shows that the request was logged at all; without this entry the search for keys below would
    // pass on a silent log.
    EXPECT_TRUE(log.Contains("Start Connect:" + service->BaseUrl() + "/game/promote/enable"));
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(kAppKey), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("00000000000000000000000000000000"), std::string::npos) << entry.message;
    }
}

TEST_F(ServerConnectorTest, StalledServiceEndsInATimeOut)
{
    service->SetFault(Fault::Stall);
    auto settings = ServerConnector::GetSettings();
    // Far below the ten seconds StepUntil allows, so it is the client's own time-out that ends the
    // wait.
    settings.timeout = 0.3;
    ServerConnector::Configure(settings);
    Outcome out;
    host->StartCoroutine(Flag(out));
    ASSERT_TRUE(StepUntil([&] { return out.Done(); }));
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_NE(out.failures[0].find("www.Error:"), std::string::npos);
    EXPECT_FALSE(ServerConnector::inActioning());
}

TEST_F(ServerConnectorTest, SecondGuardedRequestIsRefusedNotSent)
{
    Outcome first, second;
    host->StartCoroutine(Flag(first));
    // The routine runs up to its first wait inside StartCoroutine, so the flag is already up
    // before any frame is stepped. The second request is therefore refused within its own start
    // call.
    EXPECT_TRUE(ServerConnector::inActioning());
    host->StartCoroutine(Flag(second));
    ASSERT_EQ(second.failures, std::vector<std::string>{"Wait For Last One Request"});
    ASSERT_TRUE(StepUntil([&] { return first.Done(); }));
    EXPECT_TRUE(first.flag);
    EXPECT_FALSE(ServerConnector::inActioning());
    EXPECT_EQ(service->Received().size(), 1u) << "the refused request never left";
    EXPECT_FALSE(second.flag);

    // A stopped guarded request leaves the flag to the reset; its end can no longer clear a newer one.
    Outcome stopped;
    engine::RoutineHandle handle = host->StartCoroutine(Flag(stopped));
    host->StopCoroutine(handle);
    EXPECT_TRUE(ServerConnector::inActioning());
    // Stopping the routine left the flag up, so without this reset the third request would be
    // refused like the second.
    ServerConnector::ResetActioning();
    Outcome third;
    host->StartCoroutine(Flag(third));
    ASSERT_TRUE(StepUntil([&] { return third.Done(); }));
    EXPECT_TRUE(third.flag);
    // The frames stepped for the third request must not bring a late callback from the stopped
    // one.
    EXPECT_FALSE(stopped.Done());
}

TEST_F(ServerConnectorTest, ListsArriveRepairedAndPagesRunOut)
{
    std::shared_ptr<PromotResponseBodyOnPromotGames> promoted;
    // No failure callback is passed, so a failed request would show up as StepUntil running out of
    // time.
    host->StartCoroutine(ServerConnector::RequestPromotGameList(
        "com.brimvale.parking", PromotPlatformType::Android,
        [&](std::shared_ptr<PromotResponseBodyOnPromotGames> r) { promoted = std::move(r); }, nullptr,
        {PromotResourceType::Icon, PromotResourceType::ShortVideo}));
    ASSERT_TRUE(StepUntil([&] { return bool(promoted); }));
    ASSERT_EQ(promoted->inner_games.size(), 2u);
    EXPECT_EQ(promoted->inner_games[0].name, "Harbour & Crane");
    ASSERT_EQ(promoted->inner_games[0].resources.size(), 2u) << "only the asked types";
    // The name follows from type 4 and id 1014, which also shows that the second resource is the
    // video.
    EXPECT_EQ(promoted->inner_games[0].resources[1].GetCacheFileName(), "4_1014.mp4");
    EXPECT_EQ(promoted->inner_games[0].resources[1].md5.size(), 32u);
    ASSERT_EQ(promoted->ext_games.size(), 1u);

    std::vector<size_t> pageSizes;
    // Pages count from 1. The page past the end is an ordinary reply with an empty list, so a
    // caller recognises the end by its size and not by a failure.
    for (int page = 1; page <= 3; ++page) {
        std::shared_ptr<PromotResponseBodyUnPromotGames> reply;
        host->StartCoroutine(ServerConnector::RequestUnPromotGameList(
            "com.brimvale.parking", PromotPlatformType::Android, page,
            [&](std::shared_ptr<PromotResponseBodyUnPromotGames> r) { reply = std::move(r); }, nullptr,
            {PromotResourceType::Icon}));
        ASSERT_TRUE(StepUntil([&] { return bool(reply); }));
        pageSizes.push_back(reply->games.size());
    }
    EXPECT_EQ(pageSizes, (std::vector<size_t>{2, 1, 0}));

    // The body carries the code 5000 where a good reply has 0000, and the client must treat that
    // as a failure and pass on the raw text. Comparing rfind from position 0 with 0 tests that the
    // message starts with the prefix.
    service->SetFault(Fault::PageFails);
    std::string failure;
    host->StartCoroutine(ServerConnector::RequestUnPromotGameList("com.brimvale.parking", PromotPlatformType::Android,
                                                                  1, nullptr,
                                                                  [&](const std::string& e) { failure = e; }, {}));
    ASSERT_TRUE(StepUntil([&] { return !failure.empty(); }));
    EXPECT_EQ(failure.rfind(" www.Text ", 0), 0u);
    EXPECT_NE(failure.find("\"code\":\"5000\""), std::string::npos);
}

TEST_F(ServerConnectorTest, StatisticsCarryTheDeviceWhichTheLogMasks)
{
    PromotSystem::PromotDebug::SetDebug(true);
    const std::string device = engine::PlatformServices::Current()->GetDevice().UniqueIdentifier();
    // Masking leaves the first four characters, so an id no longer than that would still be found
    // whole in the log.
    ASSERT_GT(device.size(), 4u);
    bool sent = false;
    host->StartCoroutine(
        ServerConnector::SendClickEvenst([&](std::shared_ptr<PromotResponseBodyMessage>) { sent = true; }, nullptr,
                                         false, {PromotEventBodyPromotIDs("g101", {"1011"})}));
    ASSERT_TRUE(StepUntil([&] { return sent; }));
    PromotSystem::PromotDebug::SetDebug(false);
    // The service's own record must hold the full id, as the masking applies to the log and not to
    // the body sent.
    std::ifstream in(service->StatsFile());
    std::stringstream stats;
    stats << in.rdbuf();
    EXPECT_NE(stats.str().find("\"device_id\":\"" + device + "\""), std::string::npos) << stats.str();
    EXPECT_NE(stats.str().find("\"kind\":\"click\""), std::string::npos);
    EXPECT_TRUE(log.Contains("Start Connect Body:"));
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find(device), std::string::npos) << entry.message;
}

}  // namespace
