/*
 * Drives the simulated ad network through its public calls and compares the events it raises, as
 * text and in order, with the expected lists. The fixture subscribes to the simulator's signals
 * and appends one string per event to a shared list, which Take hands over and empties. A test
 * adjusts the settings, lets Start configure and initialise the network, then runs frames with
 * Step or Seconds, because events are delivered during frames and not inside the calls. The last
 * fixture first writes a settings document into a content folder, to check that initialising picks
 * it up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AdNetworkSimulator.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::AdBannerPosition;
using engine::AdBannerSize;
using engine::AdError;
using engine::AdNetworkEvents;
using engine::AdPlacement;
using Strings = std::vector<std::string>;

namespace {

// Both overloads have to stand before the fixture: the Record template calls Text on a payload of
// engine's types, and lookup at instantiation would not search this unnamed namespace.
std::string Text(const AdError& e)
{
    // Code 509 with "No ads to show" becomes "(509, No ads to show)", which follows the event name
    // directly.
    return "(" + std::to_string(e.code) + ", " + e.description + ")";
}
std::string Text(const AdPlacement& p)
{
    return "(" + p.placementName + ", " + p.rewardName + ", " + std::to_string(p.rewardAmount) + ")";
}

class AdNetworkSimulatorTest : public platform_test::PlatformTest {
protected:
    // The base set-up comes first because Fresh reaches the simulator through Ads(). The settings
    // filled in here are not handed over until Start, so a test can still change them.
    void SetUp() override
    {
        PlatformTest::SetUp();
        Fresh();
        settings.interstitialLoadDelay = 0.5f;
        settings.interstitialShowTime = 2;
        settings.bannerLoadDelay = 0.5f;
        settings.rewardedVideoLoadDelay = 1;
        settings.rewardedVideoShowTime = 3;
        settings.rewardName = "Coins";
        settings.rewardAmount = 50;
    }

    // Puts a new simulator in place of the current one and records its 22 events.
    void Fresh()
    {
        // The first call keeps the simulator that the base fixture provides and only subscribes to
        // it. Later calls replace it and drop what was recorded, so no simulator gets the
        // recorders twice.
        if (fresh_) {
            Services().SetAds(
                std::make_unique<engine::AdNetworkSimulator>(Services().Events(), [] { return std::string("ad-id"); }));
            events.clear();
        }
        fresh_ = true;
        AdNetworkEvents& e = Ads().Events();
        Record(e.BannerAdLoadedEvent, "BannerAdLoadedEvent");
        Record(e.BannerAdLoadFailedEvent, "BannerAdLoadFailedEvent");
        Record(e.BannerAdClickedEvent, "BannerAdClickedEvent");
        Record(e.BannerAdScreenPresentedEvent, "BannerAdScreenPresentedEvent");
        Record(e.BannerAdScreenDismissedEvent, "BannerAdScreenDismissedEvent");
        Record(e.BannerAdLeftApplicationEvent, "BannerAdLeftApplicationEvent");
        Record(e.InterstitialAdReadyEvent, "InterstitialAdReadyEvent");
        Record(e.InterstitialAdLoadFailedEvent, "InterstitialAdLoadFailedEvent");
        Record(e.InterstitialAdShowSucceededEvent, "InterstitialAdShowSucceededEvent");
        Record(e.InterstitialAdShowFailedEvent, "InterstitialAdShowFailedEvent");
        Record(e.InterstitialAdClickedEvent, "InterstitialAdClickedEvent");
        Record(e.InterstitialAdOpenedEvent, "InterstitialAdOpenedEvent");
        Record(e.InterstitialAdClosedEvent, "InterstitialAdClosedEvent");
        Record(e.InterstitialAdRewardedEvent, "InterstitialAdRewardedEvent");
        Record(e.RewardedVideoAdRewardedEvent, "RewardedVideoAdRewardedEvent");
        Record(e.RewardedVideoAdShowFailedEvent, "RewardedVideoAdShowFailedEvent");
        Record(e.RewardedVideoAdClickedEvent, "RewardedVideoAdClickedEvent");
        Record(e.RewardedVideoAdOpenedEvent, "RewardedVideoAdOpenedEvent");
        Record(e.RewardedVideoAdClosedEvent, "RewardedVideoAdClosedEvent");
        // Subscribed by hand because Text has no overload for bool.
        e.RewardedVideoAvailabilityChangedEvent.Subscribe([this](bool available) {
            events.push_back(std::string("RewardedVideoAvailabilityChangedEvent(") + (available ? "true" : "false") +
                             ")");
        });
        Record(e.RewardedVideoAdStartedEvent, "RewardedVideoAdStartedEvent");
        Record(e.RewardedVideoAdEndedEvent, "RewardedVideoAdEndedEvent");
    }

    void Record(engine::Signal<>& s, std::string name)
    {
        // The name is captured by value, since the parameter is gone by the time the signal fires.
        s.Subscribe([this, name] { events.push_back(name); });
    }
    // Signals with a payload land here, while Signal<> picks the plain overload above.
    template <class T>
    void Record(engine::Signal<T>& s, std::string name)
    {
        s.Subscribe([this, name](const T& payload) { events.push_back(name + Text(payload)); });
    }

    // Starts the network with `settings` and lets the first rewarded video load.
    void Start()
    {
        // Configure goes first so that the settings are in force when initialising begins to load
        // a rewarded video.
        Ads().Configure(settings);
        Ads().Initialize("a41c92fe", {"rewardedvideo", "interstitial", "banner"});
        // The extra 0.1 s is one more frame: a delay of 1 s gives 11 frames.
        Seconds(settings.rewardedVideoLoadDelay + 0.1);
    }
    // Unscaled frames of 0.1 s: the simulation runs on real time, whatever the time scale.
    void Seconds(double s) { Step(int(s * 10 + 0.5), 0.1); }
    Strings Take()
    {
        // Swapping leaves the recorded list empty, so the next Take returns only what came after
        // this one.
        Strings out;
        out.swap(events);
        return out;
    }

    // A working copy: Start passes it to Configure, and tests that change it afterwards call
    // Configure again.
    engine::AdSimulationSettings settings;
    Strings events;
    bool fresh_ = false;
};

TEST_F(AdNetworkSimulatorTest, RewardedVideoWatchedToTheEnd)
{
    engine::Time::SetTimeScale(0);  // the game is paused while the video plays
    Start();
    EXPECT_EQ(Take(), Strings{"RewardedVideoAvailabilityChangedEvent(true)"});
    ASSERT_TRUE(Ads().IsRewardedVideoAvailable());

    Ads().ShowRewardedVideo("Garage");
    EXPECT_TRUE(events.empty()) << "events arrive during a frame, not inside the call";
    Step();
    // Showing uses up the loaded video, so availability drops within the same frame, between
    // opened and started.
    EXPECT_EQ(Take(), (Strings{"RewardedVideoAdOpenedEvent", "RewardedVideoAvailabilityChangedEvent(false)",
                               "RewardedVideoAdStartedEvent"}));
    EXPECT_FALSE(Ads().IsRewardedVideoAvailable());
    EXPECT_TRUE(Ads().IsShowingAd());

    // The 3 s show time is 30 frames. The reward carries the placement given to ShowRewardedVideo
    // and the name and amount from the settings.
    Seconds(settings.rewardedVideoShowTime);
    EXPECT_EQ(Take(), (Strings{"RewardedVideoAdEndedEvent", "RewardedVideoAdRewardedEvent(Garage, Coins, 50)",
                               "RewardedVideoAdClosedEvent"}));
    EXPECT_FALSE(Ads().IsShowingAd());

    // Nobody asks for the next video: it loads by itself once the last one has closed.
    Seconds(settings.rewardedVideoLoadDelay);
    EXPECT_EQ(Take(), Strings{"RewardedVideoAvailabilityChangedEvent(true)"});
}

TEST_F(AdNetworkSimulatorTest, RewardedVideoClosedEarlyGrantsNothing)
{
    settings.rewardedVideoGrantsReward = false;
    Start();
    Take();
    Ads().ShowRewardedVideo();
    // That makes 31 frames, one for the opening and 30 for the show time. The 1 s reload is still
    // running then, so no availability event follows the close.
    Seconds(settings.rewardedVideoShowTime + 0.1);
    EXPECT_EQ(Take(), (Strings{"RewardedVideoAdOpenedEvent", "RewardedVideoAvailabilityChangedEvent(false)",
                               "RewardedVideoAdStartedEvent", "RewardedVideoAdClosedEvent"}));
}

TEST_F(AdNetworkSimulatorTest, RewardedVideoThatFailsToShow)
{
    // Without fill no video ever loads and the show fails with 509. With fill and showFails the
    // video is there, the show fails with 520, and the video stays available.
    struct Case {
        const char* label;
        bool fill;
        bool showFails;
        const char* expected;
        bool availableAfter;
    };
    const Case cases[] = {
        {"nothing loaded", false, false, "RewardedVideoAdShowFailedEvent(509, Show Fail - No ads to show)", false},
        {"show fails", true, true, "RewardedVideoAdShowFailedEvent(520, Show failed)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs a simulator that has not been initialised. The settings do carry over,
        // which is why both flags are set on every pass.
        Fresh();
        settings.rewardedVideoFill = c.fill;
        settings.rewardedVideoShowFails = c.showFails;
        Start();
        Take();
        Ads().ShowRewardedVideo();
        // Runs 40 frames, past the whole show time, so that a stray opened or closed event would
        // turn up in the list.
        Seconds(settings.rewardedVideoShowTime + 1);
        EXPECT_EQ(Take(), Strings{c.expected});
        EXPECT_EQ(Ads().IsRewardedVideoAvailable(), c.availableAfter);
    }
}

TEST_F(AdNetworkSimulatorTest, InterstitialLoadsShowsAndCloses)
{
    Start();
    Take();
    // Start has run longer than the interstitial's load delay, yet nothing is ready: unlike a
    // rewarded video, an interstitial loads only on request.
    Ads().ShowInterstitial();
    Step();
    EXPECT_EQ(Take(), Strings{"InterstitialAdShowFailedEvent(509, Show Fail - No ads to show)"});

    Ads().LoadInterstitial();
    Seconds(settings.interstitialLoadDelay);
    EXPECT_EQ(Take(), Strings{"InterstitialAdReadyEvent"});
    ASSERT_TRUE(Ads().IsInterstitialReady());
    Ads().ShowInterstitial();
    // One frame opens the ad, which gives the click something to land on.
    Step();
    EXPECT_TRUE(Ads().SimulateClick());
    Seconds(settings.interstitialShowTime);
    EXPECT_EQ(Take(), (Strings{"InterstitialAdOpenedEvent", "InterstitialAdShowSucceededEvent",
                               "InterstitialAdClickedEvent", "InterstitialAdClosedEvent"}));
    EXPECT_FALSE(Ads().IsInterstitialReady());

    // A running network takes new settings through Configure, without a second Initialize.
    settings.interstitialFill = false;
    Ads().Configure(settings);
    Ads().LoadInterstitial();
    Seconds(settings.interstitialLoadDelay);
    EXPECT_EQ(Take(), Strings{"InterstitialAdLoadFailedEvent(509, No ads to show)"});
}

TEST_F(AdNetworkSimulatorTest, BannerLoadsHidesAndReloads)
{
    Start();
    Take();
    Ads().LoadBanner(AdBannerSize::Smart, AdBannerPosition::Top);
    Ads().HideBanner();  // loaded hidden, as a banner kept ready behind a locked screen
    Seconds(settings.bannerLoadDelay);
    EXPECT_EQ(Take(), Strings{"BannerAdLoadedEvent"});
    EXPECT_TRUE(Ads().IsBannerLoaded());
    EXPECT_FALSE(Ads().IsBannerVisible());
    // A hidden banner cannot be clicked even though it is loaded.
    EXPECT_FALSE(Ads().SimulateClick());
    Ads().DisplayBanner();
    EXPECT_TRUE(Ads().IsBannerVisible());

    // A new load replaces the shown banner at once: the position is already the new one, while
    // loaded turns false until the delay has passed.
    Ads().LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom);
    EXPECT_FALSE(Ads().IsBannerLoaded());
    EXPECT_EQ(Ads().BannerPosition(), AdBannerPosition::Bottom);
    Ads().DestroyBanner();
    // One second outlasts the 0.5 s load delay, so a load that survived DestroyBanner would have
    // reported by now.
    Seconds(1);
    EXPECT_TRUE(Take().empty()) << "a destroyed banner reports nothing";

    settings.bannerFill = false;
    Ads().Configure(settings);
    Ads().LoadBanner(AdBannerSize::Smart, AdBannerPosition::Top);
    Seconds(settings.bannerLoadDelay);
    EXPECT_EQ(Take(), Strings{"BannerAdLoadFailedEvent(606, No ads to show)"});
    EXPECT_EQ(Ads().Calls().back(), "LoadBanner(Smart, Top)");
}

TEST_F(AdNetworkSimulatorTest, EverythingFailsBeforeInitialisation)
{
    Ads().LoadInterstitial();
    Ads().LoadBanner(AdBannerSize::Smart, AdBannerPosition::Top);
    Ads().ShowRewardedVideo();
    // A single frame delivers all three failures, in the order of the calls, each through the
    // event of its own ad type.
    Step();
    EXPECT_EQ(Take(), (Strings{"InterstitialAdLoadFailedEvent(508, Initialize has not been called)",
                               "BannerAdLoadFailedEvent(508, Initialize has not been called)",
                               "RewardedVideoAdShowFailedEvent(508, Initialize has not been called)"}));
    EXPECT_FALSE(Ads().IsRewardedVideoAvailable());
}

// The content's settings document configures the simulation when the network starts.
class AdSettingsDocumentTest : public AdNetworkSimulatorTest {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        // The content is written before the base set-up runs, so that it is in place whenever the
        // engine first reads the folder.
        fs::create_directories(content_.Path() + "/resources/Platform");
        std::ofstream(content_.Path() + "/build.json") << R"({"scenes": []})";
        std::ofstream(content_.Path() + "/resources/Platform/AdSimulationSettings.json")
            << R"({"asset": "AdSimulationSettings", "fields": {"rewardedVideoFill": false, "interstitialLoadDelay": 0.2,
                  "rewardName": "Gems"}})";
        AdNetworkSimulatorTest::SetUp();
    }
    std::string ContentDir() const override { return content_.Path(); }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the
    // whole test.
    testing_support::TempDir content_;
};

TEST_F(AdSettingsDocumentTest, SettingsComeFromContent)
{
    // Neither Configure nor a list of ad units is given, so the settings must come from the
    // document and the units fall back to all three.
    Ads().Initialize("a41c92fe");
    EXPECT_EQ(Ads().AdUnits(), (Strings{"rewardedvideo", "interstitial", "banner"}));
    EXPECT_FALSE(Ads().Settings().rewardedVideoFill);
    EXPECT_FLOAT_EQ(Ads().Settings().interstitialLoadDelay, 0.2f);
    EXPECT_EQ(Ads().Settings().rewardName, "Gems");
    EXPECT_FLOAT_EQ(Ads().Settings().interstitialShowTime, 5.0f);  // not in the document: the default
    Seconds(5);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(Ads().IsRewardedVideoAvailable());
}

}  // namespace
