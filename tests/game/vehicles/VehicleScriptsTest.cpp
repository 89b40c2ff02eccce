/*
 * Drives a car and a helicopter with fixed 0.02 s frames and checks where they end up, how fast
 * they went and which one is in control. Two tests play script files from the content folder
 * through RunScript; the reverse test loads the game level and holds an axis directly. Values that
 * the final state would hide, such as peak height or top speed, are gathered frame by frame.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicles/CarController.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/Helicopter.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace vehicle_tests {
namespace {

using engine::Vector3;

class VehicleScriptsTest : public VehicleFixture {
protected:
    // Loads the scene, gives it one frame, then runs the script for seconds * 50 frames, so 16 s
    // is 800 frames. The run ends by that count and not when the script finishes, so seconds must
    // cover the whole script.
    void RunScript(const std::string& file, double seconds)
    {
        ASSERT_TRUE(Rt().Scenes().LoadScene("VehicleTest"));
        Step(1, 0.02);
        auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/" + file);
        ASSERT_TRUE(bool(script));
        auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
        runner->Run(std::move(script.value()));
        const int frames = int(seconds * 50.0);
        for (int i = 0; i < frames; ++i) {
            Step(1, 0.02);
            // Looked up anew each frame, so frames on which no such object is found are skipped.
            if (engine::GameObject* h = engine::GameObject::Find("Helicopter"))
                maxHeliHeight = std::max(maxHeliHeight, h->GetTransform()->GetPosition().y);
        }
        EXPECT_EQ(runner->FailedSteps(), 0);
    }
    // Highest y reached during the run; the helicopter has landed by the time it is checked.
    float maxHeliHeight = 0.0f;
};

TEST_F(VehicleScriptsTest, DriveScriptTakesTheCarRoundABendToAStop)
{
    RunScript("vehicle-drive.txt", 16.0);
    engine::GameObject* car = engine::GameObject::Find("Car");
    ASSERT_NE(car, nullptr);
    const Vector3 p = car->GetTransform()->GetPosition();
    const Vector3 f = car->GetTransform()->Forward();
    // Measured from +z towards +x: facing +z gives 0 degrees, facing +x gives 90.
    const float heading = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    EXPECT_GT(p.z, 10.0f);      // went forward
    EXPECT_GT(p.x, 2.0f);       // and round to the right
    EXPECT_GT(heading, 20.0f);  // facing off the starting line
    EXPECT_LT(car->GetComponent<engine::CarController>()->GetSpeed(), 1.0f);
}

TEST_F(VehicleScriptsTest, ReverseIsNoFasterThanTheCarRecordsTopSpeed)
{
    // The first level's car, as the level makes it from the player's car record.
    Main::Sington()->GetUserData()->Set_nowlevel(1);
    ASSERT_TRUE(Rt().Scenes().LoadScene("ingame"));
    Step(100, 0.02);
    engine::CarController* car = DriveCarChange::single()->userCar.Get();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->GetCanControl());
    const float top = car->GetMaxSpeed();  // the record's speed, below the controller's reverse default
    EXPECT_LT(top, 55.0f);
    SetAxis("Vertical", -1.0f);
    float fastest = 0.0f;
    for (int i = 0; i < 12 * 50; ++i) {  // long enough to pass the controller's own reverse limit
        Step(1, 0.02);
        fastest = std::max(fastest, car->GetSpeed());
    }
    EXPECT_TRUE(car->IsReversing());
    // The lower bound shows that the car really got up to speed in reverse; without it a car that
    // barely moved would pass the limit below.
    EXPECT_GT(fastest, top * 0.8f);
    EXPECT_LE(fastest, top + 1.0f);
}

TEST_F(VehicleScriptsTest, HelicopterScriptSwitchesTakesOffAndLands)
{
    RunScript("vehicle-helicopter.txt", 28.0);
    DriveCarChange* hub = DriveCarChange::single();
    EXPECT_EQ(hub->nowDrivetype, DriveType::plane);
    Helicopter* heli = hub->userHelicopter.Get();
    ASSERT_NE(heli, nullptr);
    EXPECT_TRUE(heli->GetGameObject()->ActiveSelf());
    EXPECT_GT(maxHeliHeight, 20.0f);
    EXPECT_EQ(heli->state, Helicopter::HelicoperState::Land);
    EXPECT_LT(heli->GetTransform()->GetPosition().y, 1.5f);
    EXPECT_FALSE(hub->userCar->GetCanControl());
}

}  // namespace
}  // namespace vehicle_tests
