#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/platform/AdNetworkSimulator.h"
#include "engine/platform/AdSimulationSettings.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/RewardMoneyScript.h"
#include "game/levels/CarParkGameRule.h"
#include "game/services/ads/SDKManager.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class WinScreenExtraRewardTest : public frontend_test::FrontendTest {
protected:
    // Wins level 1 of the shipped "ingame" with its script and waits for the result buttons.
    CarParkGameRule* WinLevelOne(bool videoWatchedToTheEnd = true)
    {
        engine::AdSimulationSettings settings;
        settings.rewardedVideoGrantsReward = videoWatchedToTheEnd;
        dynamic_cast<engine::AdNetworkSimulator&>(engine::PlatformServices::Current()->GetAds()).Configure(settings);
        SDKManager::Instance();
        GameConfiguration::ChangeGameMode(GameMode::Normal);
        ModeInfo::GetSington()->SetIsInFreeMode(false);
        User().Set_nowlevel(1);
        TimeManager::Set_scale(1);
        EXPECT_TRUE(Rt().Scenes().LoadScene("ingame"));
        Step(1, 0.02);
        auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/level1.txt");
        EXPECT_TRUE(bool(script));
        Eng().GetSystem<engine::InputScriptRunner>()->Run(std::move(script.value()));
        for (int i = 0; i < 20 * 50 && !Buttons(); ++i) Step(1, 0.02);
        return CarParkGameRule::single();
    }
    // Taps the extra-reward button and lets the video play out (its wait runs on unscaled time);
    // false when the button never showed.
    bool WatchExtraVideo()
    {
        Step(100, 0.25);  // the next video loads
        engine::GameObject* watch = engine::GameObject::Find("HUD/WinPanel/WinOverButton/Extra/Watch");
        if (!watch) return false;
        watch->GetComponent<engine::Button>()->Press();
        Step(100, 0.25);
        return true;
    }
    static engine::GameObject* Buttons()
    {
        engine::GameObject* go = engine::GameObject::Find("HUD/WinPanel/WinOverButton");
        return go && go->GetTransform()->GetLocalScale().x > 0.99f ? go : nullptr;
    }
    static std::string TextOf(const char* path)
    {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
};

TEST_F(WinScreenExtraRewardTest, ExtraRewardPaysForAWatchedVideoCountsAtTimeScaleZeroAndSurvivesLeaving)
{
    CarParkGameRule* rules = WinLevelOne();
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(rules->win);
    ASSERT_NE(Buttons(), nullptr);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);  // the counts below run on the paused win screen

    Step(100, 0.25);  // the win's interstitial has used the video; the next one loads
    engine::GameObject* extra = engine::GameObject::Find("HUD/WinPanel/WinOverButton/Extra");
    ASSERT_NE(extra, nullptr);
    auto* script = extra->GetComponent<RewardMoneyScript>();
    ASSERT_NE(script, nullptr);
    const int n = script->rewardcoinnum;
    ASSERT_GT(n, 0);
    const int total = std::stoi(TextOf("HUD/WinPanel/TotalBonus"));
    const int before = User().money();

    engine::GameObject* watch = engine::GameObject::Find("HUD/WinPanel/WinOverButton/Extra/Watch");
    ASSERT_NE(watch, nullptr);  // a video is ready, so the button shows
    watch->GetComponent<engine::Button>()->Press();
    for (int i = 0; i < 100 && User().money() == before; ++i) Step(1, 0.25);  // the video plays 15 s
    EXPECT_EQ(User().money(), before + n);  // paid when the video ends, not at the end of the count
    EXPECT_EQ(TextOf("HUD/WinPanel/ExtraMoney"), "+" + std::to_string(n));
    EXPECT_EQ(extra->GetTransform()->GetLocalScale().x, 0.0f);

    // A second reward (or call by name) pays nothing more.
    script->LevelRewardMultiply();
    EXPECT_EQ(User().money(), before + n);

    Step(25, 0.02);  // half-way through the count
    EXPECT_GT(engine::GameObject::Find("HUD/WinPanel/ExtraMoney")->GetTransform()->GetLocalScale().x, 0.99f);
    const int midway = std::stoi(TextOf("HUD/WinPanel/ExtraBonus"));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, n);
    Step(50, 0.02);
    EXPECT_EQ(TextOf("HUD/WinPanel/ExtraBonus"), std::to_string(n));
    EXPECT_EQ(TextOf("HUD/WinPanel/TotalBonus"), std::to_string(total + n));

    // A fresh win, tapped and left at once: the coins stay, across a relaunch too.
    TearDown();
    SetUp();
    ASSERT_NE(WinLevelOne(), nullptr);
    extra = engine::GameObject::Find("HUD/WinPanel/WinOverButton/Extra");
    ASSERT_NE(extra, nullptr);
    const int paid = User().money() + n;
    ASSERT_TRUE(WatchExtraVideo());
    CarParkGameRule::single()->OnMenu();
    for (int i = 0; i < 300 && Rt().Scenes().GetActiveScene().name != "Cover"; ++i) Step(1, 0.02);
    EXPECT_EQ(Rt().Scenes().GetActiveScene().name, "Cover");
    EXPECT_EQ(User().money(), paid);
    RelaunchWithClock();
    EXPECT_EQ(User().money(), paid);
}

TEST_F(WinScreenExtraRewardTest, AVideoClosedEarlyPaysNothing)
{
    ASSERT_NE(WinLevelOne(false), nullptr);
    engine::GameObject* extra = engine::GameObject::Find("HUD/WinPanel/WinOverButton/Extra");
    ASSERT_NE(extra, nullptr);
    const int before = User().money();
    ASSERT_TRUE(WatchExtraVideo());
    EXPECT_EQ(User().money(), before);
}

}  // namespace
