/*
 * Checks the vehicle content in two ways. One test runs the content generator in its check mode;
 * the other instantiates the planes, cars, control panel, camera rig and trigger point by resource
 * path and looks for the parts, tags and textures that go with them. The second test ends with a
 * scan of the captured log, so a template that loads but reports an error still fails.
 */
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/ui/DPadAxis.h"
#include "engine/ui/Text.h"
#include "game/cameras/SmoothFollow.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/TruckUi.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace vehicle_tests {
namespace {

TEST(VehicleContentFilesTest, GeneratedFilesAreUpToDate)
{
    // Zero is the only accepted status, so a generator that cannot be started fails the test as
    // well.
    const std::string cmd = "python3 " + std::string(GAME_SOURCE_DIR) + "/content/generators/vehicles.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

class VehicleContentTest : public VehicleFixture {};

TEST_F(VehicleContentTest, TemplatesLoadWithTheirParts)
{
    for (int i = 1; i <= 8; ++i) {
        const std::string key = "car" + std::to_string(i);
        engine::GameObject* plane = engine::Resources::Instantiate("Plane/" + key);
        ASSERT_NE(plane, nullptr) << key;
        auto* heli = plane->GetComponent<Helicopter>();
        ASSERT_NE(heli, nullptr);
        EXPECT_EQ(heli->hp, 3);
        EXPECT_EQ(heli->maxHeight, 80.0f);
        EXPECT_NE(plane->GetTransform()->Find("Body/Up"), nullptr);
        EXPECT_NE(plane->GetTransform()->Find("ParkCube"), nullptr);
        for (int paint = 1; paint <= 5; ++paint) {
            char name[32];
            // Paints are numbered per plane with two padded digits: plane 3 with paint 2 asks for
            // CarTex/texture03_02.
            std::snprintf(name, sizeof name, "CarTex/texture%02d_%02d", i, paint);
            EXPECT_NE(engine::Resources::Load<engine::Texture2D>(name), nullptr) << name;
        }
    }
    for (int i = 1; i <= 5; ++i) {
        engine::GameObject* car = engine::Resources::Instantiate("Car/car" + std::to_string(i));
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->GetTag(), "Player");
        EXPECT_NE(car->GetTransform()->Find("ParkCube"), nullptr);
        EXPECT_NE(car->GetTransform()->Find("CarMainTrigger"), nullptr);
        char name[32];
        std::snprintf(name, sizeof name, "CarTex/wheel%02d", i);
        EXPECT_NE(engine::Resources::Load<engine::Texture2D>(name), nullptr) << name;
    }
    engine::GameObject* panel = engine::Resources::Instantiate("MobileCarControl");
    ASSERT_NE(panel, nullptr);
    TruckUi* ui = panel->GetComponent<TruckUi>();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->carRunDir.Get() && ui->biao.Get() && ui->speedText.Get());
    engine::GameObject* rig = engine::Resources::Instantiate("Camera/ZorelCamera");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->GetTag(), "ZorelCamera");
    auto* follow = rig->GetComponent<SmoothFollow>();
    for (const char* name : {"CameraDanjia", "CameraCart", "LandCamera", "Camera_Ladder", "FristView", "CameraCar3"})
        EXPECT_TRUE(follow->ReturnCamera(name).has_value()) << name;
    EXPECT_NE(engine::Resources::Instantiate("CarTriggerPoint"), nullptr);
    // Runs last so that it covers the loads above. Warnings pass; a single error entry is enough
    // to fail, and its message is printed.
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
}

}  // namespace
}  // namespace vehicle_tests
