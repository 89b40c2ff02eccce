/*
 * Loads the "ingame" scene with the game's real content and checks what a level holds after two
 * seconds of play, then how its rules react when a test moves the car or calls them directly. Play
 * writes the mode, the free-ride flag and the level number into the game's singletons before it
 * loads the scene, and hands back the level's rules for the checks. Anything a test wants in place
 * at the start, such as a stored car name, has to be set before Play.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/DPadAxis.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Loading.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/CarParkUICtrl.h"
#include "game/levels/EasyPrefabNode.h"
#include "game/levels/MissionArrow.h"
#include "game/levels/MissionNode.h"
#include "game/levels/ShowUIStarsContr.h"
#include "game/services/ads/RewardWatchAdButton.h"
#include "game/services/ads/WatchADsToSkipLevel.h"
#include "game/traffic/EasyTrafficSystem.h"
#include "game/vehicles/CarControlUI.h"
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
        // Free ride leaves the stored level number as it was.
        if (!free) Main::Sington()->GetUserData()->Set_nowlevel(level);
        TimeManager::Set_scale(1);  // as the loading scene does before a level
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void. A failed load
        // therefore carries on, and callers check the returned rules for null.
        EXPECT_TRUE(Rt().Scenes().LoadScene("ingame"));
        Step(100, 0.02);
        return CarParkGameRule::single();
    }
};

TEST_F(LevelContentTest, EveryLevelAndFreeRideLoadsWithoutAnErrorAndPlacesTheCar)
{
    for (int level = 0; level <= 40; ++level) {
        // The captured log runs on over all 41 loads, so this index marks where the current
        // level's lines begin.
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
            // Does not end the test, so one run can report errors from several levels, while the
            // ASSERTs above stop at the first level with no rules or content.
            ADD_FAILURE() << "level " << level << ": " << e.message;
        }
    }
}

TEST_F(LevelContentTest, AnUnknownStoredCarStartsTheLevelWithTheFirstCarsFuel)
{
    Main::Sington()->GetUserData()->Set_nowcar("no-such-car");
    CarParkGameRule* rules = Play(1);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(Lines("Null Item Of Target Key"), 0);
    auto car1 = GDEDataExtensions::TryGetCustom<GDECarData>("car1");
    ASSERT_TRUE(car1);
    // The match is nearly exact after two seconds of play, so it also requires that no fuel has
    // been used by then.
    EXPECT_FLOAT_EQ(rules->oilCount, car1->oil());
}

TEST_F(LevelContentTest, RecoveryArrowAndControlsReachTheVehicleMadeAtRunTime)
{
    CarParkGameRule* rules = Play(1);
    ASSERT_NE(rules, nullptr);
    engine::GameObject* car = rules->userCar.Get();
    ASSERT_TRUE(car);
    ASSERT_TRUE(rules->arrow);
    EXPECT_EQ(rules->arrow->target.Get(), car->GetTransform());

    // The start node records the recovery point one unit above itself, (0, 0.2, 0).
    ASSERT_TRUE(rules->trafficSystem);
    const engine::Vector3 point = rules->trafficSystem->oldCarPosition;
    EXPECT_NEAR(point.x, 0.0f, 1e-4f);
    EXPECT_NEAR(point.y, 1.2f, 1e-4f);
    EXPECT_NEAR(point.z, 0.0f, 1e-4f);
    // Far from the recovery point on both ground axes, so ending within 0.1 of it can only be the
    // recovery's doing.
    car->GetTransform()->SetPosition({40, 3, 60});
    rules->RecoverCarPosition();
    Step(30, 0.02);  // past the flash's half time
    const engine::Vector3 back = car->GetTransform()->GetPosition();
    EXPECT_NEAR(back.x, 0.0f, 0.1f);
    EXPECT_NEAR(back.z, 0.0f, 0.1f);
    // Only an upper bound, as the car may already be dropping from the recovery height of 1.2.
    EXPECT_LT(back.y, 1.5f);

    // The star timer names the best star's time while it is still in reach.
    auto* stars = engine::FindObjectOfType<ShowUIStarsContr>();
    ASSERT_NE(stars, nullptr);
    ASSERT_GT(rules->time, rules->levelData()->g3st());
    EXPECT_EQ(stars->StarText->GetText(), CarParkUICtrl::MinutesSeconds(rules->levelData()->g3st()));

    // A layout refresh lets go of a finger still held on the gear pad.
    ASSERT_FALSE(engine::FindObjectsOfType<CarControlUI>().empty());
    auto* pad = engine::FindObjectOfType<engine::DPadAxis>();
    ASSERT_NE(pad, nullptr);
    engine::PointerEventData press;
    press.pointerId = 0;
    pad->OnPointerDown(press);
    // Without this check the last expectation would also pass if the press had never registered.
    ASSERT_TRUE(pad->IsPressed());
    rules->uiCtrl->FreashCtrl();
    EXPECT_FALSE(pad->IsPressed());
}

TEST_F(LevelContentTest, AVideoOnTheFailScreenSkipsToTheNextLevel)
{
    CarParkGameRule* rules = Play(3);
    ASSERT_NE(rules, nullptr);
    rules->ShowFail("Crashed!");
    Step();
    auto* skip = engine::FindObjectOfType<WatchADsToSkipLevel>(true);
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->watchADToSkipLevel);
    // The name is static and outlives a load, so it is emptied to prove that the "ingame" read
    // below was written by the reward callback.
    Loading::loadName.clear();
    // Calls the reward callback directly, with no video played. From level 3 it must store 4,
    // unlock level 4 and name the scene to load.
    skip->watchADToSkipLevel->OnRewardAdCompleted();
    EXPECT_EQ(Main::Sington()->GetUserData()->nowlevel(), 4);
    EXPECT_TRUE(Main::Sington()->GetNowLevelData(4)->isunlcok());
    EXPECT_EQ(Loading::loadName, "ingame");
}

TEST_F(LevelContentTest, FreeRideEndsInItsExitZoneWithoutCoins)
{
    CarParkGameRule* rules = Play(0);
    ASSERT_NE(rules, nullptr);
    engine::GameObject* car = rules->userCar.Get();
    ASSERT_TRUE(car);
    const int money = Main::Sington()->GetUserData()->money();
    car->GetTransform()->SetPosition({0, 0.5f, -60});
    // 0.2 seconds for the exit zone to notice the moved car.
    Step(10, 0.02);
    EXPECT_TRUE(rules->win);
    EXPECT_EQ(rules->gameState, CarParkGameRule::GameState::stop);
    Step(150, 0.02);  // the win screen comes 2 s later, whatever the time scale
    EXPECT_TRUE(rules->uiCtrl->win->ActiveSelf());
    // Compared only after the win screen is up, so a payout made along with it would show.
    EXPECT_EQ(Main::Sington()->GetUserData()->money(), money);
}

}  // namespace
}  // namespace level_tests
