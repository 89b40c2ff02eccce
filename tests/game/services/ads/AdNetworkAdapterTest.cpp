/*
 * Runs the ad network adapter against a simulated ads client and judges it by the client's
 * recorded calls, the state it reports and the log. A test picks the simulated outcomes through
 * settings, lets time pass with Run or Step, then counts recorded calls by exact text or by
 * prefix. Where the start-up fetch has to see the settings, they are configured before the adapter
 * is first requested. Tests that loop over cases relaunch after each pass, which lets them expect
 * exact counts per case.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AdSimulationSettings.h"
#include "game/services/ads/AdNetworkAdapter.h"
#include "game/services/ads/SDKComponent.h"
#include "game/services/ads/SDKManager.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

// Receiver handed to WatchRewardAd. It counts instead of setting a flag, so a reward paid twice
// shows up as 2.
class RewardProbe : public SDKComponent {
public:
    int rewards = 0;
    void OnRewardAdCompleted() override { ++rewards; }
};

class AdNetworkAdapterTest : public services_test::ServicesTest {
protected:
    // Configures before asking for the instance, so the adapter's first loads already meet these
    // settings. The warm-up gives those loads time to finish; pass 0.0 when the start-up loads
    // belong to the period being measured.
    AdNetworkAdapter* Start(const engine::AdSimulationSettings& settings, double warmUp = 3.0)
    {
        Ads().Configure(settings);
        AdNetworkAdapter* adapter = AdNetworkAdapter::Instance();
        Run(warmUp);
        return adapter;
    }
    // Compares whole strings, so the text must include the arguments exactly as the client records
    // them.
    int Count(const std::string& call)
    {
        const auto& calls = Ads().Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    int CountPrefix(const std::string& prefix)
    {
        const auto& calls = Ads().Calls();
        // rfind with position 0 can match only at the start of the string, which makes this a
        // starts-with test. It suits calls whose recorded arguments vary.
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(AdNetworkAdapterTest, CreationInitialisesOnceWithTheThreeUnitsAndKeepsTheKeyOutOfTheLog)
{
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // The object stays inactive while the component is added, so appKey is set before activation
    // starts the adapter. Added to an active object, the adapter could initialise before it had
    // its key.
    holder->SetActive(false);
    holder->AddComponent<AdNetworkAdapter>()->appKey = "k3y-under-test";
    holder->SetActive(true);
    AdNetworkAdapter* adapter = AdNetworkAdapter::Instance();
    ASSERT_TRUE(adapter);
    // The adapter is expected to rename its own object, which was created as "Holder".
    EXPECT_EQ(adapter->GetGameObject()->GetName(), "IronSourceAdsManagers");
    engine::GameObject::Create("Second")->AddComponent<AdNetworkAdapter>();
    Step();
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr) << "a second adapter destroys itself";
    EXPECT_EQ(Count("Initialize(rewardedvideo, interstitial, banner)"), 1);
    EXPECT_GE(Count("LoadInterstitial"), 2) << "the second one still fetches";
    EXPECT_EQ(Ads().AppKey(), "k3y-under-test");
    // Searches every log entry, not only the initialisation line, because the key must not leak
    // through any message.
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("k3y-under-test"), std::string::npos);
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.Fetch IntrstitialAd --> Time:"));
}

TEST_F(AdNetworkAdapterTest, RewardedVideoPaysOnlyWhenWatchedToTheEndAndOnlyOnce)
{
    struct Case {
        const char* label;
        bool fill, grants, showFails;
        int rewardsAfterPlay;   // after the video has run its course
        int rewardsAfterExtra;  // after one more reward event from the network
        int shows;
    };
    // Each row ends with two extra reward events. For "closed early" the count is 0 after the
    // play, the first event runs the waiting callback and makes it 1, and the second finds nothing
    // left to run. In the last row no video is shown, yet the callback still waits for an event.
    const Case cases[] = {
        {"watched to the end", true, true, false, 1, 1, 1},
        {"closed early", true, false, false, 0, 1, 1},
        {"fails to show: the callback waits", true, true, true, 0, 1, 1},
        {"none available", false, true, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::AdSimulationSettings settings;
        settings.rewardedVideoFill = c.fill;
        settings.rewardedVideoGrantsReward = c.grants;
        settings.rewardedVideoShowFails = c.showFails;
        Ads().Configure(settings);
        SDKManager* facade = SDKManager::Instance();
        Run(3.0);
        RewardProbe* probe = engine::GameObject::Create("Receiver")->AddComponent<RewardProbe>();
        facade->WatchRewardAd(probe);
        Run(20.0);
        EXPECT_EQ(probe->rewards, c.rewardsAfterPlay);
        // Raised twice on purpose: a callback kept after running would take "watched to the end"
        // from 1 to 3.
        Ads().Events().RewardedVideoAdRewardedEvent.Raise(engine::AdPlacement{"p", "Coins", 5});
        Ads().Events().RewardedVideoAdRewardedEvent.Raise(engine::AdPlacement{"p", "Coins", 5});
        EXPECT_EQ(probe->rewards, c.rewardsAfterExtra) << "the stored callback runs at most once";
        EXPECT_EQ(CountPrefix("ShowRewardedVideo"), c.shows);
        if (c.showFails) {
            EXPECT_TRUE(log.Contains("RewardedVideoAdShowFailedEvent, code :  520"));
        }
        Relaunch();
    }
}

TEST_F(AdNetworkAdapterTest, FailedLoadsBackOffWhileOfflineAndResetOnSuccess)
{
    // The second pass freezes game time. The same bounds apply, so the retry waits must not depend
    // on scaled time, or the lower bound of 6 would be missed.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::AdSimulationSettings offline;
        offline.interstitialFill = false;
        offline.bannerFill = false;
        // No warm-up, so the loads are counted from the very start of the ten minutes.
        AdNetworkAdapter* adapter = Start(offline, 0.0);
        ASSERT_TRUE(adapter);
        engine::Time::SetTimeScale(scale);
        Run(600.0);
        // 2 s doubling to 2 min gives about ten loads in ten minutes; at once for ever would be hundreds.
        EXPECT_LE(Count("LoadInterstitial"), 12);
        // Load time aside, waits of 2, 4, 8, 16, 32 and 64 s put the seventh load at 126 s, and
        // 120 s waits add loads at 246, 366 and 486 s, which makes ten. The lower bound catches
        // retries that stop altogether.
        EXPECT_GE(Count("LoadInterstitial"), 6);
        EXPECT_LE(CountPrefix("LoadBanner"), 12);
        EXPECT_GE(CountPrefix("LoadBanner"), 6);
        EXPECT_DOUBLE_EQ(adapter->InterstitialRefetchDelay(), AdNetworkAdapter::kMaxRefetchDelay);

        engine::AdSimulationSettings online;
        Ads().Configure(online);
        // 130 s is longer than the longest wait of 120 s, so the retry still pending from the
        // offline phase is bound to fire under the new settings.
        Run(130.0);
        EXPECT_DOUBLE_EQ(adapter->InterstitialRefetchDelay(), 0.0) << "a successful load resets the wait";
        EXPECT_DOUBLE_EQ(adapter->BannerRefetchDelay(), 0.0);
        EXPECT_TRUE(Ads().IsInterstitialReady());
        engine::Time::SetTimeScale(1.0f);
        Relaunch();
    }
}

TEST_F(AdNetworkAdapterTest, BannerShowHideLockAndReload)
{
    AdNetworkAdapter* adapter = Start({});
    ASSERT_TRUE(adapter);
    ASSERT_TRUE(AdNetworkAdapter::IsBannerAdReady()) << "the start-up fetch loads a hidden banner";
    EXPECT_FALSE(Ads().IsBannerVisible());

    // The defaults are the top position and the smart banner, as the expected reload line further
    // down spells out.
    const BannerShowOptions top;
    const BannerShowOptions bottom{engine::AdBannerPosition::Bottom, PromotSystem::PromotBannerType::Banner};
    adapter->ShowBannerAd(top);
    Step();
    EXPECT_TRUE(Ads().IsBannerVisible());
    EXPECT_TRUE(AdNetworkAdapter::IsInShowingBanner());

    adapter->HideBannerAd();
    Step();
    EXPECT_FALSE(Ads().IsBannerVisible());
    EXPECT_TRUE(Ads().IsBannerLoaded()) << "hidden, still loaded";

    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    adapter->ShowBannerAd();
    // A is locked twice but released once below. Locks are kept per holder and not counted; with
    // counting, the banner would still be held after both unlocks.
    adapter->LockBanner(a);
    adapter->LockBanner(a);
    adapter->LockBanner(b);
    // A show request made under a lock is remembered, not dropped, which is why the last unlock
    // brings the banner up without another call.
    adapter->ShowBannerAd();
    Step();
    EXPECT_FALSE(Ads().IsBannerVisible()) << "locked";
    adapter->UnLockBanner(a);
    EXPECT_FALSE(Ads().IsBannerVisible()) << "B still holds it";
    EXPECT_TRUE(AdNetworkAdapter::IsWaitingBySpecialItem(b));
    adapter->UnLockBanner(b);
    Step();
    EXPECT_TRUE(Ads().IsBannerVisible()) << "the last holder gone, the wanted banner shows";

    adapter->LockBanner(a);
    // The holder goes away without unlocking. Asking HasLockByItems is what clears such an entry,
    // and unlike UnLockBanner it does not show the banner.
    engine::Destroy(a);
    Step();
    EXPECT_FALSE(AdNetworkAdapter::HasLockByItems()) << "a destroyed holder is dropped by the check";
    EXPECT_FALSE(Ads().IsBannerVisible()) << "and the banner waits for the next show";
    adapter->ShowBannerAd();
    Step();
    EXPECT_TRUE(Ads().IsBannerVisible());

    // Earlier steps have already loaded banners, so the later checks count from this baseline.
    const int loads = CountPrefix("LoadBanner");
    adapter->ShowBannerAd(bottom);
    // Checked without a Step in between: the reload has to be issued inside ShowBannerAd itself.
    EXPECT_EQ(CountPrefix("LoadBanner"), loads + 1) << "new options reload";
    EXPECT_TRUE(AdNetworkAdapter::IsBannerAdReady(bottom)) << "the loaded flag stays through the reload";
    EXPECT_FALSE(AdNetworkAdapter::IsWaitingLoadingBanner());
    Run(2.0);
    EXPECT_TRUE(Ads().IsBannerVisible()) << "the reloaded banner still shows";
    EXPECT_EQ(Ads().BannerPosition(), engine::AdBannerPosition::Bottom);
    EXPECT_EQ(Ads().BannerSize(), engine::AdBannerSize::Banner);
    EXPECT_TRUE(
        log.Contains("DestroyBannerAd To Reload:Banner Loaded True --> PreOption :TOP,SmartBanner --> now "
                     "Option BOTTOM,Banner"));

    adapter->DestroyBannerAd();
    EXPECT_FALSE(AdNetworkAdapter::IsBannerAdReady());
    adapter->ShowBannerAd();
    EXPECT_EQ(CountPrefix("LoadBanner"), loads + 2) << "not loaded: always reloads, even with the same options";
}

TEST_F(AdNetworkAdapterTest, PauseAndIntegrationCheckReachTheClientAndTheListeners)
{
    AdNetworkAdapter* adapter = Start({});
    std::vector<std::string> heard;
    // Registered after the start-up, so the three lines heard come only from the two pause calls
    // and the integration check.
    adapter->additionLogInfo.push_back([&](const std::string& line) { heard.push_back(line); });
    adapter->OnApplicationPause(true);
    adapter->OnApplicationPause(false);
    adapter->validateIntegration();
    EXPECT_EQ(Count("SetApplicationPaused(true)"), 1);
    EXPECT_EQ(Count("SetApplicationPaused(false)"), 1);
    EXPECT_EQ(Count("ValidateIntegration"), 1);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].rfind("IronSourceAdsManagers.OnApplicationPause : True --> Time:", 0), 0u);

    adapter->showDebugLog = false;
    adapter->validateIntegration();
    EXPECT_EQ(heard.size(), 3u) << "no lines while the debug log is off";
}

}  // namespace
