// Free ride as the front end sees it inside "ingame": the tip that opens it and the refuel panel.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/OilAddCanvas.h"
#include "game/levels/CarParkGameRule.h"
#include "tests/game/frontend/FrontendTestSupport.h"
#include "tests/support/AdWait.h"

namespace {

class FreeRideInLevelTest : public frontend_test::FrontendTest {
protected:
    void StartFreeRide()
    {
        GameConfiguration::ChangeGameMode(GameMode::Treasure_hunt);
        ModeInfo::GetSington()->SetIsInFreeMode(true);
        TimeManager::Set_scale(1);
        ASSERT_TRUE(Rt().Scenes().LoadScene("ingame"));
        Step(2, 0.02);
    }
    // An open ad takes every tap: the player waits for it to close first.
    void Run(engine::InputScript script)
    {
        testing_support::WaitOutOpenAd([this] { Step(1, 0.02); });
        Eng().GetSystem<engine::InputScriptRunner>()->Run(std::move(script));
    }
    static engine::GameObject* Tip()
    {
        for (const char* name : {"FreeModeEnterTip", "FreeModeEnterTip(Clone)"})
            if (engine::GameObject* go = engine::GameObject::Find(name)) return go;
        return nullptr;
    }
    static float Speed()
    {
        CarParkGameRule* rules = CarParkGameRule::single();
        engine::GameObject* car = rules ? rules->userCar.Get() : nullptr;
        auto* body = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
        return body ? body->GetVelocity().Magnitude() : -1.0f;
    }
};

TEST_F(FreeRideInLevelTest, ATapOnTheEnterTipClosesItAndBringsFullSpeedBack)
{
    struct Case {
        const char* name;
        float scaleBeforeTap;  // the tip slows free ride to half; a pause on top stops it
    } cases[] = {{"as the tip leaves it", 0.5f}, {"paused under the tip", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFreeRide();
        Step(75, 0.02);  // the tip comes one second of game time in
        ASSERT_NE(Tip(), nullptr);
        EXPECT_EQ(TimeManager::scale(), 0.5f);
        TimeManager::Set_scale(c.scaleBeforeTap);
        Run(engine::InputScript().Tap("FreeModeEnterTip"));
        Step(3, 0.02);
        EXPECT_EQ(Tip(), nullptr);
        EXPECT_EQ(TimeManager::scale(), 1.0f);
        EXPECT_EQ(Eng().GetSystem<engine::InputScriptRunner>()->FailedSteps(), 0);
    }
}

TEST_F(FreeRideInLevelTest, AtTimeScaleZeroTheEnterTipWaitsForTimeToRun)
{
    StartFreeRide();
    TimeManager::Set_scale(0);
    Step(250, 0.02);  // five seconds of real time, none of game time
    EXPECT_EQ(Tip(), nullptr);
    TimeManager::Set_scale(1);
    Step(60, 0.02);
    EXPECT_NE(Tip(), nullptr);
}

TEST_F(FreeRideInLevelTest, RefuellingGivesTheCarItsControlBack)
{
    StartFreeRide();
    Step(75, 0.02);
    Run(engine::InputScript().Tap("FreeModeEnterTip").Press("MobileCarControl/Pedal"));
    Step(50, 0.02);
    EXPECT_GT(Speed(), 1.0f);
    // The tank runs dry under way: the car stops and the refuel panel opens.
    User().Set_gameOil(0.5f);
    User().Set_money(1000);
    Step(150, 0.02);
    EXPECT_LT(Speed(), 0.01f);
    engine::GameObject* panel = engine::GameObject::Find("OilAddCanvas(Clone)");
    if (!panel) panel = engine::GameObject::Find("OilAddCanvas");
    ASSERT_NE(panel, nullptr);
    // Coins buy fuel; the panel closes and the pedal, still held, drives the car again.
    const std::string coin = panel->GetName() + "/Panel/CoinBuy";
    Run(engine::InputScript().Press(coin, 1).WaitFrames(1).Release(coin, 1));  // a second finger
    Step(100, 0.02);
    EXPECT_GT(User().gameOil(), 50.0f);
    EXPECT_EQ(engine::GameObject::Find("OilAddCanvas"), nullptr);
    EXPECT_GT(Speed(), 1.0f);
}

}  // namespace
