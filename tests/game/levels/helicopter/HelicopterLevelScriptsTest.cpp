#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/people/BusContainer.h"
#include "game/levels/people/DancePeople.h"
#include "game/levels/props/FirePoint.h"
#include "game/levels/props/HangObj.h"
#include "game/vehicles/Helicopter.h"
#include "game/weather/SnowChange.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

using engine::GameObject;

class HelicopterLevelScriptsTest : public LevelFixture {
protected:
    template <class T>
    static std::vector<T*> All()
    {
        return engine::FindObjectsOfType<T>(true);
    }
};

TEST_F(HelicopterLevelScriptsTest, ShippedScriptsWinEachHelicopterTaskLevel)
{
    struct Case {
        int level;
        const char* script;
        double seconds;
    } cases[] = {{13, "level13.txt", 30},
                 {20, "level20.txt", 30},
                 {27, "level27.txt", 36},
                 {34, "level34.txt", 42},
                 {39, "level39.txt", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TearDown();  // a fresh run per script
        SetUp();
        CarParkGameRule* rules = PlayScript(c.level, c.script, c.seconds);
        ASSERT_NE(rules, nullptr);
        EXPECT_FALSE(rules->fail);
        EXPECT_EQ(rules->gameState, CarParkGameRule::GameState::stop);
        EXPECT_TRUE(Main::Sington()->GetNowLevelData(c.level + 1)->isunlcok());
        auto helicopters = All<Helicopter>();
        ASSERT_EQ(helicopters.size(), 1u);
        EXPECT_EQ(helicopters[0]->hp, 3);  // taking off from the ground is no hit
        if (c.level == 13) {               // the ladder lifted everyone
            auto people = All<DancePeople>();
            EXPECT_EQ(people.size(), 2u);
            for (DancePeople* p : people) EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
            EXPECT_EQ(BusContainer::GetSington()->inbusPersons.size(), 2u);
        }
        if (c.level == 27) {  // the hook carried the load to the drop and let it go there
            auto loads = All<HangObj>();
            ASSERT_EQ(loads.size(), 1u);
            EXPECT_FALSE(loads[0]->isHooked);
            EXPECT_EQ(loads[0]->GetTransform()->GetParent(), nullptr);
            EXPECT_LT(std::fabs(loads[0]->GetTransform()->GetPosition().z - 80.0f), 3.0f);
        }
        if (c.level == 34) {  // the water put the fire out, then the landing on the pad won
            auto fires = All<FirePoint>();
            ASSERT_EQ(fires.size(), 1u);
            EXPECT_TRUE(fires[0]->hasOver);
            EXPECT_LT(fires[0]->hp, 0);
        }
        if (c.level == 39) {  // four goods for a goodNumber of 3
            int goods = 0;
            for (GameObject* go : GameObject::FindGameObjectsWithTag("Untagged"))
                if (go->Name().rfind("ReliefBox", 0) == 0) ++goods;
            EXPECT_EQ(goods, 4);
        }
    }
}

TEST_F(HelicopterLevelScriptsTest, SnowyTaskLevelsKeepTheSnowTheirBuilderChose)
{
    // The snow switch is built with the level, after the builder on the level's root: its own reset
    // must not undo the builder's choice.
    struct Case {
        int level;
        int on;  // index in Snows of the one active effect (0 blizzard, 1 fast, 2 fluffy); -1 no snow
    } cases[] = {{13, 2}, {20, 1}, {39, 0}, {27, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        GameConfiguration::ChangeGameMode(GameMode::Normal);
        ModeInfo::GetSington()->SetIsInFreeMode(false);
        Main::Sington()->GetUserData()->Set_nowlevel(c.level);
        ASSERT_TRUE(Rt().Scenes().LoadScene("ingame"));
        Step(25, 0.02);
        auto switches = All<SnowChange>();
        if (c.on < 0) {
            EXPECT_TRUE(switches.empty());
            continue;
        }
        ASSERT_EQ(switches.size(), 1u);
        ASSERT_EQ(switches[0]->Snows.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(switches[0]->Snows[size_t(i)]->ActiveSelf(), i == c.on) << i;
    }
}

}  // namespace
}  // namespace level_tests
