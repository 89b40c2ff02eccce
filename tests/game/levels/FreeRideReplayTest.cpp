#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/levels/CarParkGameRule.h"
#include "game/promotion/PromotCache.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

// What a free ride left behind: the task templates it drew, the money, where the player ended, and
// every log line but the promotion client's, whose web replies come in real time.
struct FreeRide {
    std::vector<std::string> tasks;
    int money = 0;
    std::string playerAt;
    std::vector<std::string> log;
};

class FreeRideReplayTest : public LevelFixture {
protected:
    FreeRide Play()
    {
        log.Clear();
        // The promotion cache keeps its folder for the process; each run here has a data folder of its own.
        PromotSystem::PromotCache::ResetForTesting();
        StartLevel(0, true);
        engine::InputScript script;
        script.Wait(10)
            .TapAt(engine::Vector2(10, 10))
            .Wait(1)
            .Press("MobileCarControl/Pedal")
            .Wait(2)
            .Release("MobileCarControl/Pedal");
        FreeRide out;
        // Four tasks, each drawn as finishing the one before would draw it.
        RunScript(std::move(script), 16.0, [&, frame = 0]() mutable {
            if (++frame % 200 != 0) return;
            CarParkGameRule* rules = CarParkGameRule::single();
            if (!rules) return;
            out.tasks.push_back(rules->nowLevelRoot ? rules->nowLevelRoot->Name() : "none");
            rules->FreshTask();
        });
        out.money = Main::Sington()->GetUserData()->money();
        if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
            const engine::Vector3 p = player->GetTransform()->GetPosition();
            out.playerAt = std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
        }
        for (const auto& e : log.Entries())
            if (e.message.find("Promot") == std::string::npos) out.log.push_back(e.message);
        return out;
    }
};

TEST_F(FreeRideReplayTest, AScriptedFreeRideReplaysToTheSameTasksOutcomeAndLog)
{
    const FreeRide first = Play();
    TearDown();  // a second run from scratch in the same process, the generator where the first left it
    SetUp();
    const FreeRide second = Play();
    ASSERT_EQ(first.tasks.size(), 4u);
    EXPECT_EQ(second.tasks, first.tasks);
    EXPECT_EQ(second.money, first.money);
    EXPECT_FALSE(first.playerAt.empty());
    EXPECT_EQ(second.playerAt, first.playerAt);
    EXPECT_EQ(second.log, first.log);
}

}  // namespace
}  // namespace level_tests
