/*
 * Exercises the promotion manager and its file cache against a local service that can be told to
 * misbehave. Most tests start the manager with a chosen fault, step frames until a log line, a
 * file or a state shows that the work is done, and then check what was kept, retried or given up.
 * Time is virtual and moves with Step, while replies come over a real loopback connection, so long
 * loops also wait for network activity. The cache keeps state between uses, so it is reset around
 * each test and wherever a test needs a file to be downloaded again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/storage/FileSystem.h"
#include "game/promotion/PromotCache.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotSystemManagers.h"
#include "tests/game/promotion/PromotionServiceFixture.h"

using namespace PromotSystem;
using promotion_service::Fault;

namespace {

// A file that does not exist yet reads as an empty string, so the result can be polled while the
// service or the cache has still to write it.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search goes on one character after each hit, so overlapping matches count as well: "aa" is
// found twice in "aaa".
int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The cache is reset after the base SetUp and before the base TearDown, so no test starts with
// what another one loaded.
class PromotSystemManagersTest : public testing_support::PromotionServiceTest {
protected:
    void SetUp() override
    {
        PromotionServiceTest::SetUp();
        PromotCache::ResetForTesting();
    }
    void TearDown() override
    {
        PromotCache::ResetForTesting();
        PromotionServiceTest::TearDown();
    }

    /// The manager started against the service in `fault`, run until its first list work settles.
    PromotSystemManagers* StartManager(Fault fault)
    {
        // The fault is set before the manager is first asked for, so its very first request
        // already meets it.
        service->SetFault(fault);
        PromotSystemManagers* manager = PromotSystemManagers::Instance();
        // This helper returns a value, and googletest's ASSERT macros work only in functions that
        // return void, hence the EXPECT.
        EXPECT_NE(manager, nullptr);
        manager->promotListResourceTypes = {PromotResourceType::Icon, PromotResourceType::InterstitialHouseAd};
        // No frame has been stepped at this point. A test that needs the game list has to wait for
        // it itself.
        return manager;
    }
    bool Settled(PromotSystemManagers* m)
    {
        return StepUntil(
            [&] {
                return !ServerConnector::inActioning() && m->inRequestingInfoLoaderList.empty() &&
                       service->Received().size() >= 2;
            },
            10);
    }
    // The name is appended without a separator, so the folder's path has to end with one.
    std::string CacheFile(const std::string& name) { return PromotCache::CachesDir() + name; }
};

// Follows a start-up without faults: the list arrives, the icons land in the cache folder, the
// service counts one start, and then a page of the other games is asked for.
TEST_F(PromotSystemManagersTest, StartUpFetchesTheListAndCachesVerifiedIcons)
{
    PromotSystemManagers* m = StartManager(Fault::None);
    ASSERT_TRUE(StepUntil([&] { return m->IsPromotBannerReady(); }));
    EXPECT_TRUE(m->enablePromot());
    EXPECT_EQ(m->promotGamesCount(), 3);
    EXPECT_EQ(m->promotInterstitialGames.size(), 1u) << "only the game marked interstitial";
    // The icon is written some time after the list is known, so the file needs a wait of its own.
    ASSERT_TRUE(StepUntil([&] { return engine::FileSystem::FileExists(CacheFile("0_1011.png")); }));
    EXPECT_TRUE(m->GetPromotBannerInfo(nullptr) != nullptr);
    ASSERT_TRUE(StepUntil([&] { return CountOf(ReadText(service->StatsFile()), "\"kind\":\"start\"") == 1; }));
    EXPECT_TRUE(log.Contains("PromotCache.CachesDir:"));

    // The not-promoted pages: start index 2 of three games, page size 2, gets the last one and the end.
    std::vector<size_t> answers;
    // The callback gets a list for each page that has games and a null pointer once there are no
    // more, so the end is tracked apart from the sizes.
    bool ended = false;
    engine::GameObject* list = engine::GameObject::Create("list");
    m->GetUnPromotGameInfos(
        list,
        [&](const PromotGameList* games) {
            if (games)
                answers.push_back(games->size());
            else
                ended = true;
        },
        2);
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    // Index 2 counts from zero, which leaves a single game out of three: one answer of size 1,
    // then the end.
    EXPECT_EQ(answers, std::vector<size_t>{1});
}

// Runs four kinds of bad reply through the same manager and checks that each leaves it with no
// games and nothing ready to show.
TEST_F(PromotSystemManagersTest, ServiceFaultsLeavePromotionOffWithoutCrashing)
{
    struct Case {
        Fault fault;
        const char* settled;  // the line that ends the start-up
        int flagFailures;
    };
    // Promotion switched off is a valid answer, reported by another message and not retried, hence
    // 0. The other three fail while the flag is read: the first try and one retry make 2.
    const Case cases[] = {{Fault::NotPromoting, "RequestPromotListFail:Has Disable Promot", 0},
                          {Fault::Refuse403, "RequestPromotFlagFail:www.Error:HTTP/1.1 403", 2},
                          {Fault::Malformed, "RequestPromotFlagFail: www.Text <html>", 2},
                          {Fault::Truncated, "RequestPromotFlagFail: www.Text {", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fault));
        PromotSystemManagers* m = StartManager(c.fault);
        // The manager is already there from the second case on, so start-up is run again by hand
        // to make it meet the new fault.
        m->Init(true);
        log.Clear();
        ASSERT_TRUE(StepUntil([&] { return log.Contains(c.settled) && !ServerConnector::inActioning(); }));
        // Thirty more frames give an unwanted third try the chance to appear in the log before the
        // failures are counted.
        Step(30);
        int failures = 0;
        // rfind with position 0 matches only at the start of a message, and the comparison adds 1
        // or 0.
        for (const auto& e : log.Entries()) failures += e.message.rfind("RequestPromotFlagFail:", 0) == 0;
        EXPECT_EQ(failures, c.flagFailures) << "one retry, then promotion stays off";
        EXPECT_FALSE(m->enablePromot());
        EXPECT_EQ(m->promotGamesCount(), 0);
        EXPECT_FALSE(m->IsPromotBannerReady());
        EXPECT_FALSE(m->IsPromotInterstitialReady());
    }
}

// The first half starts with a wrong file on disk, the second half with a service whose digests do
// not fit its files. In both, a file has to match its record before it counts as cached.
TEST_F(PromotSystemManagersTest, BadDigestFailsAndAStaleCachedFileIsReplaced)
{
    // A cached file that no longer matches its record is fetched again and replaced once verified.
    engine::FileSystem::CreateDirectory(PromotCache::CachesDir());
    engine::FileSystem::WriteAllText(CacheFile("0_1011.png"), "stale bytes");
    engine::FileSystem::WriteAllText(CacheFile("someone-elses.png"), "foreign");
    PromotSystemManagers* m = StartManager(Fault::None);
    // A PNG file begins with one byte that is not text, followed by the letters PNG, so finding
    // them at index 1 means the picture has replaced the stale text.
    ASSERT_TRUE(StepUntil([&] { return ReadText(CacheFile("0_1011.png")).find("PNG") == 1; }));
    EXPECT_TRUE(log.Contains("Cached file does not match its record, fetching again:"));
    EXPECT_EQ(ReadText(CacheFile("someone-elses.png")), "foreign");

    service->SetFault(Fault::BadDigest);
    PromotCache::ResetForTesting();
    // With the good copy gone and the cache reset, the icon has to be downloaded again and so runs
    // into the wrong digest.
    engine::FileSystem::Delete(CacheFile("0_1011.png"));
    m->Init(true);
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Error Data File MD5"); }));
    EXPECT_FALSE(engine::FileSystem::FileExists(CacheFile("0_1011.png"))) << "nothing unverified is written";
    EXPECT_TRUE(log.Contains("FileMD5:00000000000000000000000000000000, current md5 "));
}

// The id becomes part of the cached file's name, as in 0_1011.png, so ids with path parts or
// spaces must not get a loader. The other fields are well formed, which leaves the id as the
// reason for the refusal.
TEST_F(PromotSystemManagersTest, UnsafeResourceNamesAreRefused)
{
    PromotSystemManagers* m = StartManager(Fault::None);
    for (const char* id : {"../x", "a/b", "..", "", "x y"}) {
        PromotResponseBodyResourceInfo record;
        record.resource_id = id;
        record.name = "a.png";
        record.md5 = std::string(32, 'a');
        record.url = service->BaseUrl() + "/files/icon_red.png";
        EXPECT_EQ(m->GetResourceLoader(true, &record), nullptr) << id;
    }
    EXPECT_TRUE(log.Contains("Refused resource with an unsafe id or extension:"));
}

// Covers both limits of the download queue: how many loaders run at the same time, and which
// waiting loader is picked when those ahead of it have already failed.
TEST_F(PromotSystemManagersTest, QueueRunsFiveAtOnceAndSkipsFailedHeads)
{
    PromotSystemManagers* m = StartManager(Fault::None);
    Step();  // Start: Init(true)
    // Stops the work begun by the manager's own start-up. Its downloads would otherwise take some
    // of the five places and upset the counts below.
    m->StopAllCoroutines();
    std::vector<PromotResourceInfoLoader::Ptr> loaders;
    for (int i = 0; i < 6; ++i) {
        PromotResponseBodyResourceInfo record;
        record.resource_id = "q" + std::to_string(i);
        record.resource_type = PromotResourceType::RectangleHouseAd;
        record.name = "a.png";
        // This digest does not belong to the file served, so each download completes and then
        // fails its check.
        record.md5 = std::string(32, 'a');
        record.url = service->BaseUrl() + "/files/icon_red.png";
        loaders.push_back(m->GetResourceLoader(true, &record));
    }
    EXPECT_EQ(m->inRequestingInfoLoaderList.size(), 5u);
    ASSERT_EQ(m->waitingInfoLoaderList.size(), 1u);
    // The sixth loader is returned to the caller like the others, but it is parked in the waiting
    // list until a place is free.
    EXPECT_EQ(loaders[5]->state, PromotResourceInfoLoaderState::DelayInRequesting);
    ASSERT_TRUE(StepUntil([&] {
        return std::all_of(loaders.begin(), loaders.end(),
                           [](const auto& l) { return l->state == PromotResourceInfoLoaderState::Failed; });
    }));
    EXPECT_TRUE(m->inRequestingInfoLoaderList.empty());
    // Every loader failed its digest and waits: a loader that has not failed behind them is started.
    PromotResponseBodyResourceInfo record;
    record.resource_id = "late";
    record.resource_type = PromotResourceType::RectangleHouseAd;
    record.name = "a.png";
    record.md5 = std::string(32, 'a');
    // Built directly and not through GetResourceLoader, which would start or queue it by itself.
    // Here it has to sit at the back of the waiting list until the call below.
    auto late = std::make_shared<PromotResourceInfoLoader>(record);
    late->state = PromotResourceInfoLoaderState::DelayInRequesting;
    m->waitingInfoLoaderList.push_back(late);
    m->StartLoadNextResourceDatas(false);
    EXPECT_TRUE(PromotResourceInfoLoader::Contains(m->inRequestingInfoLoaderList, late));
}

// When the download addresses have expired the manager asks for the list again. This test checks
// that several files failing together do not each cause a reload straight away.
TEST_F(PromotSystemManagersTest, ExpiredAddressesReloadSpacedOut)
{
    PromotSystemManagers* m = StartManager(Fault::None);
    ASSERT_TRUE(StepUntil([&] { return m->promotGamesCount() > 0; }));
    // The fault comes after a good list has arrived, so it is the downloads that fail and not the
    // start-up.
    service->SetFault(Fault::ExpiredUrls);
    log.Clear();
    PromotCache::ResetForTesting();
    // The icons must be missing from the disk, or the manager could use the cached files and would
    // not touch the expired addresses.
    for (const char* name : {"0_1011.png", "0_1021.png", "0_2011.png"}) engine::FileSystem::Delete(CacheFile(name));
    m->Init(false);
    // Three seconds of the engine's real-time clock: at most one reload per second.
    for (int i = 0; i < 180; ++i) {
        Step();
        net->WaitForActivity(2);
    }
    const int reloads = CountOf(
        [&] {
            std::string all;
            for (const auto& e : log.Entries()) all += e.message + "\n";
            return all;
        }(),
        "RequestPromotListFromServer:");
    EXPECT_GE(reloads, 1);
    // One reload at the start and one for each of the three seconds make at most 4.
    EXPECT_LE(reloads, 4);
}

// The manager as the game ships it (its template under the game's content).
class ShippedPromotSystemManagersTest : public PromotSystemManagersTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
};

// Runs with the values in the shipped template, where the wait between reloads grows and their
// number is limited.
TEST_F(ShippedPromotSystemManagersTest, ExpiredAddressesBackOffAndStopAfterAFewReloads)
{
    PromotSystemManagers* m = StartManager(Fault::None);
    ASSERT_TRUE(StepUntil([&] { return m->promotGamesCount() > 0; }));
    service->SetFault(Fault::ExpiredUrls);
    log.Clear();
    PromotCache::ResetForTesting();
    for (const char* name : {"0_1011.png", "0_1021.png", "0_2011.png"}) engine::FileSystem::Delete(CacheFile(name));
    const size_t before = service->Received().size();
    m->Init(false);
    // Ten minutes of the engine's real-time clock in quarter seconds.
    std::vector<double> reloads;
    for (int i = 0; i < 2400; ++i) {
        // The log's length before the step marks where new entries begin, so each reload is noted
        // once, with the clock at the end of its own step.
        const size_t lines = log.Entries().size();
        Step(1, 0.25);
        // A long wait for the loopback reply keeps its latency in steps (and so the measured
        // spacing) the same on a busy machine; it returns at once when nothing is in flight.
        net->WaitForActivity(50);
        for (size_t k = lines; k < log.Entries().size(); ++k)
            if (log.Entries()[k].message.find("RequestPromotListFromServer:") != std::string::npos)
                reloads.push_back(engine::Time::RealtimeSinceStartupAsDouble());
    }
    // Three reloads are the fewest that give two gaps to compare.
    ASSERT_GE(reloads.size(), 3u);
    EXPECT_LE(reloads.size(), size_t(m->maxExpiredReloads));
    // Reloads at 1, 3 and 7 seconds would pass: the second gap is 4, the first is 2. The half
    // second of slack covers two steps of 0.25, the grain in which the times are measured.
    for (size_t k = 2; k < reloads.size(); ++k)  // each wait at least as long as the one before
        EXPECT_GE(reloads[k] - reloads[k - 1], reloads[k - 1] - reloads[k - 2] - 0.5) << k;
    // Counts the requests of all kinds since the fault, so downloads that keep repeating would
    // show up here even if the list itself were left alone.
    EXPECT_LT(service->Received().size() - before, 100u);
    EXPECT_TRUE(log.Contains("no more reloads"));
}

// Clicks are collected and sent in batches, at most one batch in a minute. The test sends one
// batch into a refusal and checks that its events go out later, without loss and without being
// counted twice.
TEST_F(PromotSystemManagersTest, StatisticsBatchesSurviveAFailureAndAreSentOnce)
{
    PromotSystemManagers* m = StartManager(Fault::None);
    ASSERT_TRUE(StepUntil([&] { return m->promotGamesCount() > 0; }));
    // A copy of the game, so the clicks below do not depend on the manager keeping the same list.
    PromotGame game = *m->promotGames[0];
    m->AddClickEvent(game, {"1011"});  // first minute: kept, not sent
    EXPECT_EQ(m->currentClickEventIds.size(), 1u);
    // A single frame of 61 seconds takes the clock past the minute, so the next click triggers a
    // send.
    Step(1, 61.0);
    service->SetFault(Fault::Refuse403);
    m->AddClickEvent(game, {"1012"});
    // The events move to the sending list within the call itself. The batch holds 1011 from before
    // and 1012 from now.
    EXPECT_TRUE(m->currentClickEventIds.empty());
    ASSERT_TRUE(StepUntil([&] { return m->inSendingClickEventIds.empty(); }));
    EXPECT_EQ(m->currentClickEventIds.size(), 2u) << "a failed batch comes back";
    service->SetFault(Fault::None);
    Step(1, 61.0);
    // This click sends the two returned events along with its own.
    m->AddClickEvent(game, {"1013"});
    ASSERT_TRUE(StepUntil([&] { return m->inSendingClickEventIds.empty(); }));
    EXPECT_TRUE(m->currentClickEventIds.empty());
    const std::string stats = ReadText(service->StatsFile());
    // The quotes are part of the search text, so an id cannot match inside a longer number. One
    // hit for each means the refused batch left nothing in the file and the later one was written
    // once.
    for (const char* id : {"\"1011\"", "\"1012\"", "\"1013\""}) EXPECT_EQ(CountOf(stats, id), 1) << id << "\n" << stats;
}

// A caller waiting for a page must hear back even when the service keeps failing. The null answer
// it gets is the same one that ends a normal list.
TEST_F(PromotSystemManagersTest, FailingPagesEndInAnEmptyAnswerNotAWaitForEver)
{
    PromotSystemManagers* m = StartManager(Fault::None);
    // The page size is waited for together with the games, since a page cannot be asked for before
    // it is known.
    ASSERT_TRUE(StepUntil([&] { return m->promotGamesCount() > 0 && m->unPromotGamesPageElementCount > 0; }));
    service->SetFault(Fault::PageFails);
    int calls = 0;
    bool ended = false;
    engine::GameObject* list = engine::GameObject::Create("list");
    m->GetUnPromotGameInfos(
        list,
        [&](const PromotGameList* games) {
            ++calls;
            if (!games) ended = true;
        },
        10);
    // Retries are spaced in real seconds; the virtual steps of the fixture advance it quickly.
    for (int i = 0; i < 400 && !ended; ++i) {
        Step(1, 0.1);
        net->WaitForActivity(5);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(log.Contains("RequestUnPromotListFail:"));
}

// Trimming is limited to files whose names have the cache's own form, with a separate limit for
// videos and for images.
TEST_F(PromotSystemManagersTest, CacheTrimsOnlyItsOwnFilesToTheLimits)
{
    engine::FileSystem::CreateDirectory(PromotCache::CachesDir());
    for (int i = 0; i < 12; ++i) engine::FileSystem::WriteAllText(CacheFile("4_v" + std::to_string(i) + ".mp4"), "v");
    for (int i = 0; i < 4; ++i) engine::FileSystem::WriteAllText(CacheFile("0_i" + std::to_string(i) + ".png"), "i");
    // This name has the number and underscore of a cached file but no extension, so it tests the
    // pattern more closely than holiday.jpg, which has neither prefix nor number.
    engine::FileSystem::WriteAllText(CacheFile("4_notours"), "x");
    engine::FileSystem::WriteAllText(CacheFile("holiday.jpg"), "x");
    // The limits are 10 videos and 3 images, so two of the twelve videos and one of the four
    // images have to go.
    PromotCache::ClaimCachesDirFiles(10, 3);
    auto listed = engine::FileSystem::List(PromotCache::CachesDir());
    ASSERT_TRUE(listed.ok());
    int videos = 0, images = 0;
    bool foreignKept = false, otherKept = false;
    for (const auto& e : listed.value()) {
        if (e.name.rfind("4_v", 0) == 0) ++videos;
        if (e.name.rfind("0_i", 0) == 0) ++images;
        foreignKept |= e.name == "holiday.jpg";
        otherKept |= e.name == "4_notours";
    }
    EXPECT_EQ(videos, 10);
    EXPECT_EQ(images, 3);
    EXPECT_TRUE(foreignKept);
    EXPECT_TRUE(otherKept);
}

// On a first run there is no cache folder yet. Trimming has to treat that as nothing to do and not
// report an error.
TEST_F(PromotSystemManagersTest, CacheTrimOnAFirstRunWithoutAFolderIsQuiet)
{
    engine::FileSystem::DeleteDirectory(PromotCache::CachesDir());
    ASSERT_FALSE(engine::FileSystem::DirectoryExists(PromotCache::CachesDir()));
    PromotCache::ClaimCachesDirFiles(10, 3);
    EXPECT_FALSE(log.Contains("ClaimCachesDirFiles Error"));
}

}  // namespace

namespace {

TEST_F(PromotSystemManagersTest, RetryDelayRunsOnGameTimeAndStandsAtScaleZero)
{
    PromotSystemManagers* m = StartManager(Fault::None);
    // Lets the manager's start-up run while time still moves, before the delay is put to the test.
    Step();
    PromotResponseBodyResourceInfo record;
    record.resource_id = "slow";
    record.resource_type = PromotResourceType::RectangleHouseAd;
    record.name = "a.png";
    record.md5 = std::string(32, 'a');
    record.url = service->BaseUrl() + "/files/icon_red.png";
    auto loader = std::make_shared<PromotResourceInfoLoader>(record);
    engine::Time::SetTimeScale(0);
    // Starts the delayed retry directly with a loader of its own, so no earlier download has to
    // fail first.
    m->StartReLoadFailResourceDatas(loader);
    Step(120, 0.25);  // 30 real seconds, no game time
    EXPECT_EQ(loader->state, PromotResourceInfoLoaderState::DelayInRequesting);
    engine::Time::SetTimeScale(1);
    // Once game time moves again the delay runs out and the download starts. Its digest is wrong
    // for the file, so Failed is the sign that the retry really ran.
    ASSERT_TRUE(StepUntil([&] { return loader->state == PromotResourceInfoLoaderState::Failed; }, 20));
}

}  // namespace

namespace {

// Tests the gate that keeps the splash list closed until a set number of games have the required
// kinds of picture.
TEST_F(PromotSystemManagersTest, SplashListWaitsForTheConfiguredResources)
{
    PromotSystemManagers* m = StartManager(Fault::None);
    // Both halves count on the service's full list of three games, of which one has an
    // interstitial picture.
    ASSERT_TRUE(StepUntil([&] { return m->promotGamesCount() == 3; }));
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    ASSERT_NE(list, nullptr);
    list->requireResourceReady = true;
    // Landscape (the default screen): the first two games need an icon and an interstitial picture;
    // only the first has the picture, so the list is never ready.
    list->landscapeResourceReadyConfig = {{2, {PromotResourceType::Icon, PromotResourceType::InterstitialHouseAd}}};
    EXPECT_FALSE(list->CheckGameListReadyToShowForTesting());
    // A second of frames lets the downloads come in, so the next check fails because a picture
    // does not exist and not because it is still on its way.
    Step(60);
    EXPECT_FALSE(list->CheckGameListReadyToShowForTesting());
    // One game with both: ready once the downloads it started are in.
    list->landscapeResourceReadyConfig = {{1, {PromotResourceType::Icon, PromotResourceType::InterstitialHouseAd}}};
    ASSERT_TRUE(StepUntil([&] { return list->CheckGameListReadyToShowForTesting(); }));
}

}  // namespace
