#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/MissionArrow.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class LevelScriptsTest : public LevelFixture {
protected:
    CarParkGameRule* PlayScript(int level, const std::string& file, double seconds)
    {
        return LevelFixture::PlayScript(level, file, seconds, [this] {
            CarParkGameRule* r = CarParkGameRule::single();
            if (r && r->win && winScale < 0) winScale = engine::Time::TimeScale();
        });
    }
    float winScale = -1;  // the time scale on the first frame the level reads as won
};

TEST_F(LevelScriptsTest, ShippedScriptsWinTheirKindOfLevel)
{
    struct Case {
        int level;
        const char* script;
    } cases[] = {{3, "level3.txt"}, {4, "level4.txt"}, {5, "level5.txt"}, {7, "level7.txt"}};
    for (const auto& c : cases) {
        TearDown();  // a fresh run per script
        SetUp();
        CarParkGameRule* rules = PlayScript(c.level, c.script, 40.0);
        ASSERT_NE(rules, nullptr);
        EXPECT_TRUE(rules->win) << c.script;
        EXPECT_TRUE(Main::Sington()->GetNowLevelData(c.level + 1)->isunlcok()) << c.script;
    }
}

// The scripts the level table drives (content/generators/level_scripts.py): each parking level from its
// bay distances, the helicopter levels with their flight to the pad.
TEST_F(LevelScriptsTest, TheTablesScriptsWinEveryParkingLevel)
{
    const int levels[] = {2, 6, 8, 12, 14, 15, 17, 18, 19, 21, 22, 26, 28, 29, 30, 32, 33, 35, 36, 37, 40};
    for (int level : levels) {
        TearDown();  // a fresh run per script
        SetUp();
        CarParkGameRule* rules = PlayScript(level, "level" + std::to_string(level) + ".txt", 45.0);
        ASSERT_NE(rules, nullptr) << level;
        EXPECT_TRUE(rules->win) << "level " << level;
        EXPECT_FALSE(rules->fail) << "level " << level;
    }
}

TEST_F(LevelScriptsTest, LevelOneScriptWinsPaysOnceAndUnlocksTheNextLevel)
{
    const int before = Main::Sington()->GetUserData()->money();
    CarParkGameRule* rules = PlayScript(1, "level1.txt", 20.0);
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->win);
    EXPECT_FALSE(rules->fail);
    auto L1 = Main::Sington()->GetNowLevelData(1);
    EXPECT_GT(L1->nowStars(), 0);
    EXPECT_TRUE(Main::Sington()->GetNowLevelData(2)->isunlcok());
    const int paid = Main::Sington()->GetUserData()->money() - before;
    EXPECT_EQ(paid, L1->money() * L1->nowStars() + CarParkGameRule::TimeBonus(rules->time, L1->itemmoney()));
    EXPECT_EQ(winScale, 0.5f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(rules->arrow);
    EXPECT_FALSE(rules->arrow->lookTarget);  // nothing left to point at

    // Next goes to the garage with the level advanced, and a relaunch keeps all of it.
    const int stars = L1->nowStars();
    const int money = Main::Sington()->GetUserData()->money();
    rules->OnNextLevel();
    for (int i = 0; i < 300 && Rt().Scenes().GetActiveScene().name != "Garage"; ++i) Step(1, 0.02);
    EXPECT_EQ(Rt().Scenes().GetActiveScene().name, "Garage");
    EXPECT_EQ(Main::Sington()->GetUserData()->nowlevel(), 2);
    Relaunch();
    EXPECT_EQ(Main::Sington()->GetUserData()->nowlevel(), 2);
    EXPECT_EQ(Main::Sington()->GetUserData()->money(), money);
    EXPECT_EQ(Main::Sington()->GetNowLevelData(1)->nowStars(), stars);
    EXPECT_TRUE(Main::Sington()->GetNowLevelData(2)->isunlcok());
}

// The HUD's pause, camera and recover buttons each take their own taps: stacked on one spot, a tap
// on pause reached the recover button above it, and no level could be paused or left by its menu.
TEST_F(LevelScriptsTest, EachHudButtonTakesItsOwnTap)
{
    GameConfiguration::ChangeGameMode(GameMode::Normal);
    ModeInfo::GetSington()->SetIsInFreeMode(false);
    Main::Sington()->GetUserData()->Set_nowlevel(1);
    TimeManager::Set_scale(1);
    ASSERT_TRUE(Rt().Scenes().LoadScene("ingame"));
    Step(150, 0.02);  // past the start, once the car takes control
    auto* input = engine::InputSystem::Current();
    ASSERT_NE(input, nullptr);
    const char* const buttons[] = {"HUD/Buttons/Pause", "HUD/Buttons/Camera", "HUD/Buttons/Recover"};
    std::vector<engine::Vector2> points;
    for (const char* path : buttons) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        engine::Vector2 p;
        ASSERT_TRUE(input->ScreenPointOf(go, p)) << path;
        for (const engine::Vector2& q : points) EXPECT_FALSE(p.x == q.x && p.y == q.y) << path;
        points.push_back(p);
    }
    engine::InputScript script;
    script.Tap("HUD/Buttons/Pause").Wait(6.0f).Tap("HUD/PausePanel/Menu");  // after the pause's five-second ad
    auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
    runner->Run(std::move(script));
    for (int i = 0; i < 10; ++i) Step(1, 0.02);
    CarParkGameRule* rules = CarParkGameRule::single();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->gameState, CarParkGameRule::GameState::pause);
    for (int i = 0; i < 1000 && Rt().Scenes().GetActiveScene().name != "Cover"; ++i) Step(1, 0.02);
    EXPECT_EQ(runner->FailedSteps(), 0);
    EXPECT_EQ(Rt().Scenes().GetActiveScene().name, "Cover");  // the pause menu's way out
}

}  // namespace
}  // namespace level_tests
