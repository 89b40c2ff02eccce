/*
 * Exercises the local analytics client on two paths: dependency checks that finish on another
 * thread but report in a main-thread frame, and calls that are kept in memory and also appended to
 * a file as JSON lines. A check needs stepped frames before it counts as done, while logged events
 * can be read back without one. The file tests call Relaunch midway, because the file has to
 * outlive a launch and its size limit has to count what was there before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/LocalAnalyticsClient.h"
#include "engine/storage/Json.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::DependencyStatus;

namespace {

// Waits for a dependency check in a routine, as a holder of the analytics client would.
class CheckProbe : public engine::Behaviour {
public:
    // Has to be set before the first frame runs Start, since Wait awaits it straight away.
    std::shared_ptr<engine::DependencyCheck> check;
    bool resumed = false;
    // Begins with a status that neither tested case uses, so a match proves that the routine wrote
    // it.
    DependencyStatus seen = DependencyStatus::UnavailableOther;
    void Start() override { StartCoroutine(Wait()); }
    engine::Routine Wait()
    {
        co_await check;
        resumed = true;
        seen = check->Status();
    }
};

class LocalAnalyticsClientTest : public platform_test::PlatformTest {};

TEST_F(LocalAnalyticsClientTest, CheckCompletesElsewhereAndContinuesOnTheMainThread)
{
    for (const DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        SCOPED_TRACE(engine::DependencyStatusName(status));
        Analytics().SetDependencyStatusForTesting(status);
        const std::thread::id mainThread = std::this_thread::get_id();
        auto check = Analytics().CheckAndFixDependenciesAsync();
        int calls = 0;
        std::thread::id continuedOn;
        DependencyStatus result = DependencyStatus::UnavailableOther;
        // Captures this pass's locals by reference, which holds because the frame that runs the
        // continuation is stepped before the pass ends.
        check->ContinueWith([&](DependencyStatus s) {
            ++calls;
            continuedOn = std::this_thread::get_id();
            result = s;
        });
        Eng().Types().Register<CheckProbe, engine::Behaviour>("CheckProbe");
        auto* probe = Eng().NewObject("Holder")->AddComponent<CheckProbe>();
        probe->check = check;

        // Waits for the worker's part only. The check still reads as not done until a frame
        // publishes the result.
        Analytics().WaitForDependencyChecks();
        EXPECT_NE(Analytics().LastCheckThread(), mainThread);
        EXPECT_EQ(calls, 0) << "the continuation waits for the main thread's frame";
        EXPECT_FALSE(check->IsDone());

        Step();
        EXPECT_TRUE(check->IsDone());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(continuedOn, mainThread);
        EXPECT_EQ(result, status);
        // A further frame gives the waiting routine time to resume, and shows that the
        // continuation does not run a second time.
        Step();
        EXPECT_TRUE(probe->resumed);
        EXPECT_EQ(probe->seen, status);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(LocalAnalyticsClientTest, CallsAreKeptAndAppendedAsJsonLines)
{
    auto& a = Analytics();
    a.SetAnalyticsCollectionEnabled(true);
    a.SetUserProperty(engine::AnalyticsClient::kUserPropertySignUpMethod, "email");
    a.SetUserId("iuvo_wxoa_708");
    a.SetMinimumSessionDuration(10);
    a.SetSessionTimeoutDuration(1800);
    a.LogEvent("PlayLevel7");
    a.LogEvent("Change_Scene", "Count:", 3);
    a.SetAnalyticsCollectionEnabled(false);
    // Logged while collection is off, so it must be missing both from memory and from the file.
    a.LogEvent("dropped");
    a.SetAnalyticsCollectionEnabled(true);
    // The quotes and the line break must be escaped in the file: a raw line break would split the
    // record in two and parsing would fail below.
    a.LogEvent("say \"hi\"\n");

    EXPECT_EQ(a.EventNames(), (std::vector<std::string>{"PlayLevel7", "Change_Scene", "say \"hi\"\n"}));
    const auto events = a.Events();
    EXPECT_TRUE(events[1].hasParameter);
    EXPECT_EQ(events[1].parameterName, "Count:");
    EXPECT_EQ(events[1].parameterValue, 3);
    EXPECT_EQ(a.UserId(), "iuvo_wxoa_708");
    EXPECT_EQ(a.UserProperty("sign_up_method"), "email");
    EXPECT_DOUBLE_EQ(a.SessionTimeoutDuration(), 1800);

    const std::string path = a.EventsFilePath();
    EXPECT_EQ(path, DataDir() + "/data/" + engine::LocalAnalyticsClient::kEventsFile);
    Relaunch();  // the file grows across launches
    Analytics().LogEvent("AfterRelaunch");

    std::ifstream in(path);
    std::vector<engine::Json> lines;
    for (std::string line; std::getline(in, line);) {
        auto parsed = engine::Json::Parse(line);
        ASSERT_TRUE(parsed.ok()) << line << ": " << parsed.error();
        lines.push_back(parsed.value());
    }
    std::vector<std::string> eventNames;
    for (const auto& line : lines) {
        EXPECT_FALSE(line.Get("time").AsString().empty());
        if (line.Get("kind").AsString() == "event") eventNames.push_back(line.Get("name").AsString());
    }
    EXPECT_EQ(eventNames, (std::vector<std::string>{"PlayLevel7", "Change_Scene", "say \"hi\"\n", "AfterRelaunch"}));
    // Lines follow the order of the calls: 0 switches collection on, 1 is the user property, 2 the
    // user id, 3 and 4 the session durations, 5 PlayLevel7 and 6 Change_Scene with its value 3.
    EXPECT_EQ(lines[2].Get("kind").AsString(), "userId");
    EXPECT_EQ(lines[2].Get("value").AsString(), "iuvo...");  // the id itself never reaches the file
    EXPECT_EQ(lines[6].Get("value").AsInt(), 3);
    // Searches the raw text as well, in case the full id slipped into some other field.
    std::ifstream whole(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("iuvo_wxoa_708"), std::string::npos);
}

TEST_F(LocalAnalyticsClientTest, TheEventFileIsRotatedAtItsLimit)
{
    auto& a = Analytics();
    a.SetAnalyticsCollectionEnabled(true);
    const std::string path = a.EventsFilePath();
    const std::string name(200, 'e');
    // The names alone come to about three times the limit, so rotation must happen more than once.
    // A limit of 1,000,000 bytes would give 15,000 lines with 3,000,000 bytes of names.
    const std::size_t lines = engine::LocalAnalyticsClient::kEventsFileLimit / 200 * 3;
    for (std::size_t i = 0; i < lines; ++i) a.LogEvent(name);
    Relaunch();  // the limit counts what an earlier launch wrote
    for (std::size_t i = 0; i < 100; ++i) Analytics().LogEvent(name);
    namespace fs = std::filesystem;
    // Both the current file and the rotated one keep to the limit, and a current file that is not
    // empty shows that writing went on after rotation.
    EXPECT_LE(fs::file_size(path), engine::LocalAnalyticsClient::kEventsFileLimit);
    EXPECT_LE(fs::file_size(path + ".1"), engine::LocalAnalyticsClient::kEventsFileLimit);
    EXPECT_GT(fs::file_size(path), 0u);
}

}  // namespace
