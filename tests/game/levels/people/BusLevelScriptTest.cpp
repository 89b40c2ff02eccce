/*
 * Plays level 10 from its input script in 0.02 s frames and checks that the win comes only after
 * both bus stops have boarded their passengers. Level, mode and time scale are set before the
 * scene loads, and one frame runs before the script starts. While the script plays, each frame
 * samples the stops' waiting lists and the shared BusContainer, and the totals are checked after
 * the loop.
 */
#include <algorithm>
#include <string>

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
#include "game/levels/people/BusParkMission.h"
#include "game/levels/people/BusStopNode.h"
#include "tests/game/levels/people/PeopleFixture.h"

namespace people_tests {
namespace {

class BusLevelScriptTest : public PeopleFixture {};

TEST_F(BusLevelScriptTest, LevelTenScriptBoardsThePassengersAtEachStopAndWins)
{
    GameConfiguration::ChangeGameMode(GameMode::Normal);
    ModeInfo::GetSington()->SetIsInFreeMode(false);
    Main::Sington()->GetUserData()->Set_nowlevel(10);
    TimeManager::Set_scale(1);
    ASSERT_TRUE(Rt().Scenes().LoadScene("ingame"));
    Step(1, 0.02);
    auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/level10.txt");
    ASSERT_TRUE(bool(script));
    auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
    runner->Run(std::move(script.value()));

    // Each stop completes only once its passengers are in, so the win comes after both boardings.
    int waited[2] = {0, 0};
    bool boardedBeforeWin = true;
    // 55 * 50 = 2750 frames of 0.02 s, which is 55 s of play. The loop does not stop at the win,
    // so later frames are checked too.
    for (int i = 0; i < 55 * 50; ++i) {
        Step(1, 0.02);
        auto stops = engine::FindObjectsOfType<BusStopNode>(true);
        // Keeps the longest list seen, so the result does not depend on which frame fills it. The
        // bound of 2 protects the array.
        for (size_t s = 0; s < stops.size() && s < 2; ++s)
            if (BusParkMission* m = stops[s]->busParkMission.Get())
                waited[s] = std::max(waited[s], int(m->list.size()));
        CarParkGameRule* rules = CarParkGameRule::single();
        // The stops hold 2 + 3 = 5 passengers, so a win seen with fewer on board came too early.
        if (rules && rules->win && BusContainer::GetSington()->inbusPersons.size() < 5) boardedBeforeWin = false;
    }
    EXPECT_EQ(runner->FailedSteps(), 0);
    EXPECT_EQ(waited[0], 2);
    EXPECT_EQ(waited[1], 3);
    EXPECT_TRUE(boardedBeforeWin);
    ASSERT_EQ(BusContainer::GetSington()->inbusPersons.size(), 5u);
    for (auto& p : BusContainer::GetSington()->inbusPersons) EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Lines("doOnce"), 2);
    EXPECT_EQ(Lines("has no path to walk"), 0) << "they walked the bus's path";
    CarParkGameRule* rules = CarParkGameRule::single();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->win);
    EXPECT_TRUE(Main::Sington()->GetNowLevelData(11)->isunlcok());
}

}  // namespace
}  // namespace people_tests
