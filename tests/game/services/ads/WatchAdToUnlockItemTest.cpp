/*
 * Checks the popup that offers an item for purchase or for a watched video, the templates behind
 * it, and a button that mirrors interstitial readiness. The popup knows its caller as a game
 * object plus two method names, so a probe component with reflected methods records which replies
 * arrive and in what order. The video reply takes the longer way through the ad facade, so the
 * test runs until the video is over before reading it.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/services/ads/InterstitialAdStateButton.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/WatchAdGetReward.h"
#include "game/services/ads/WatchAdToUnlockItem.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

class ReplyProbe : public engine::Behaviour {
public:
    // The popup finds its reply methods through these registered names, so they have to match the
    // strings passed to AddInfo.
    static void Reflect(engine::TypeBuilder<ReplyProbe>& t)
    {
        t.Method("BuyYes", &ReplyProbe::BuyYes).Method("WatchBuyOk", &ReplyProbe::WatchBuyOk);
    }
    void BuyYes() { received.push_back("BuyYes"); }
    void WatchBuyOk() { received.push_back("WatchBuyOk"); }
    std::vector<std::string> received;
};

class WatchAdToUnlockItemTest : public services_test::ServicesTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    void SetUp() override
    {
        ServicesTest::SetUp();
        // The type registry belongs to the engine, so the base set-up has to run first.
        Eng().Types().Register<ReplyProbe, engine::Behaviour>("WatchAdToUnlockItemTest.ReplyProbe");
    }
};

TEST_F(WatchAdToUnlockItemTest, TheTemplatesLoadWithTheirParts)
{
    engine::GameObject* reward = engine::Resources::Instantiate("WatchAdToRewardInGame");
    ASSERT_TRUE(reward);
    auto* button = reward->GetComponent<WatchAdGetReward>();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->watchAdButton && button->waitAdButton && button->noAdButton && button->text);
    engine::GameObject* popup = engine::Resources::Instantiate("WatchAdToUnlockItem");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->GetComponent<WatchAdToUnlockItem>()->info);
    // A template could load with these parts in place and still report a problem elsewhere, so the
    // log is checked as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(WatchAdToUnlockItemTest, ThePopupRepliesToItsCallerByMethodName)
{
    SDKManager* facade = SDKManager::Instance();
    ASSERT_TRUE(facade);
    ASSERT_TRUE(engine::Resources::Instantiate("WatchAdToUnlockItem"));
    auto* caller = engine::GameObject::Create("Cell")->AddComponent<ReplyProbe>();

    WatchAdToUnlockItem::AddInfo(caller->GetGameObject(), "Paint", "300", "BuyYes", "");
    WatchAdToUnlockItem* popup = WatchAdToUnlockItem::Sington();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->info->GetText(), "Paint");
    // Gives a video time to load, so the silence checked below comes from the empty reply name and
    // not from a lack of videos.
    Run(3.0);
    popup->OnWatchAd();
    Run(20.0);
    EXPECT_TRUE(caller->received.empty()) << "no video reply name: a video is not even asked for";
    popup->OnBuy();
    EXPECT_EQ(caller->received, std::vector<std::string>{"BuyYes"});

    // Refills the popup already on screen: the pointer taken earlier is used again, now with a
    // reply name for the video.
    WatchAdToUnlockItem::AddInfo(caller->GetGameObject(), "Wheel", "500", "BuyYes", "WatchBuyOk");
    popup->OnWatchAd();
    Run(20.0);
    // The list is not cleared in between, so the first entry is the earlier purchase and the video
    // adds exactly one.
    EXPECT_EQ(caller->received, (std::vector<std::string>{"BuyYes", "WatchBuyOk"}));
}

TEST_F(WatchAdToUnlockItemTest, InterstitialStateButtonFollowsReadiness)
{
    struct Case {
        bool autoDetect;
        SDKManager::InterstitialAdsType type;
        bool available;  // with only the network interstitial ready
    };
    // The first two rows ask for a house interstitial that is not ready. With detection on, the
    // button changes to the ready network kind and counts as available; with it off, it stays with
    // the kind asked for.
    const Case cases[] = {
        {true, SDKManager::InterstitialAdsType::InterstitialHouseAd, true},
        {false, SDKManager::InterstitialAdsType::InterstitialHouseAd, false},
        {false, SDKManager::InterstitialAdsType::InterstitialAd, true},
    };
    SDKManager::Instance();
    Run(3.0);
    for (const Case& c : cases) {
        engine::GameObject* on = engine::GameObject::Create("On");
        engine::GameObject* off = engine::GameObject::Create("Off");
        engine::GameObject* go = engine::GameObject::Create("State");
        // Kept inactive until the kind and both lists are set, so the component starts with the
        // row's values.
        go->SetActive(false);
        auto* button = go->AddComponent<InterstitialAdStateButton>();
        button->autoDetectAdStateAndChangeType = c.autoDetect;
        button->adType = c.type;
        // The null entry checks that a gap in the list is passed over and the items around it are
        // still switched.
        button->availableStateItems = {on, nullptr};
        button->noAvailableStateItems = {off};
        go->SetActive(true);
        Step();
        EXPECT_EQ(on->ActiveSelf(), c.available);
        EXPECT_EQ(off->ActiveSelf(), !c.available);
    }
}

}  // namespace
