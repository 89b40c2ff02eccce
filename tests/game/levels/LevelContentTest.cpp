#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/EasyPrefabNode.h"
#include "game/levels/MissionNode.h"
#include "game/vehicles/DriveCarChange.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class LevelContentTest : public LevelFixture {
protected:
    /// Loads "ingame" at `level` (0: free ride) and runs two seconds of play.
    CarParkGameRule* Play(int level)
    {
        const bool free = level == 0;
        GameConfiguration::ChangeGameMode(free ? GameMode::Treasure_hunt : GameMode::Normal);
        ModeInfo::GetSington()->SetIsInFreeMode(free);
        if (!free) Main::Sington()->GetUserData()->Set_nowlevel(level);
        TimeManager::Set_scale(1);  // as the loading scene does before a level
        EXPECT_TRUE(Rt().Scenes().LoadScene("ingame"));
        Step(100, 0.02);
        return CarParkGameRule::single();
    }
};

TEST_F(LevelContentTest, EveryLevelAndFreeRideLoadsWithoutAnErrorAndPlacesTheCar)
{
    for (int level = 0; level <= 40; ++level) {
        const size_t before = log.Entries().size();
        CarParkGameRule* rules = Play(level);
        ASSERT_NE(rules, nullptr) << level;
        ASSERT_TRUE(rules->nowLevelData) << level;
        EXPECT_GT(rules->nowLevelData->GetTransform()->ChildCount(), 1) << level;
        EXPECT_TRUE(rules->userCar) << level;
        // The helicopter task levels start in the helicopter.
        const bool flying = level == 13 || level == 20 || level == 27 || level == 34 || level == 39;
        EXPECT_EQ(DriveCarChange::single()->nowDrivetype, flying ? DriveType::plane : DriveType::car) << level;
        for (size_t i = before; i < log.Entries().size(); ++i) {
            const auto& e = log.Entries()[i];
            // The promotion library (its lines end in " -> Time:") and the reward-ad service run on
            // their own clocks beside every scene.
            if (e.level != engine::LogLevel::Error || e.message.find(" -> Time:") != std::string::npos ||
                e.message.starts_with("Null Error rewardResultMessTarget"))
                continue;
            ADD_FAILURE() << "level " << level << ": " << e.message;
        }
    }
}

}  // namespace
}  // namespace level_tests
