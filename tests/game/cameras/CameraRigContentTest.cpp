#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/cameras/HelicopterCameraEx.h"
#include "game/cameras/SmoothFollow.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class CameraRigContentTest : public LevelFixture {
protected:
    /// The rig's stored preset `name`, as the content sets it.
    static const SmoothFollowData& Preset(const SmoothFollow& rig, const std::string& name)
    {
        for (const SmoothFollowData& d : rig.cameraList)
            if (d.name == name) return d;
        static const SmoothFollowData none;
        ADD_FAILURE() << "no preset " << name;
        return none;
    }
};

// The shipped rig on the fire level: the default helicopter view tilts and rises with the helicopter's
// nose as it flies forward.
TEST_F(CameraRigContentTest, HelicopterViewFollowsTheHelicoptersAttitude)
{
    StartLevel(34);
    auto* rig = engine::FindObjectOfType<SmoothFollow>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->GetComponent<HelicopterCameraEx>(), nullptr);
    float highestTilt = -1e9f, highestOffset = -1e9f;
    auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/level34.txt");
    ASSERT_TRUE(bool(script));
    CarParkGameRule* rules = RunScript(std::move(script.value()), 42.0, [&] {
        if (rig->nowFollowData.name != "Camera") return;
        highestTilt = std::max(highestTilt, rig->nowFollowData.angleOffset.x);
        highestOffset = std::max(highestOffset, rig->nowFollowData.positionOffset.y);
    });
    ASSERT_NE(rules, nullptr);
    EXPECT_FALSE(rules->fail);
    // Above the preset's own tilt and height while the nose is down.
    const SmoothFollowData& base = Preset(*rig, "Camera");
    EXPECT_GT(highestTilt, base.angleOffset.x + 10.0f);
    EXPECT_GT(highestOffset, base.positionOffset.y + 0.5f);
}

TEST_F(CameraRigContentTest, CarViewKeepsItsPresetAndTheCameraCullsSmallThingsNear)
{
    StartLevel(1);
    Step(100, 0.02);
    auto* rig = engine::FindObjectOfType<SmoothFollow>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->nowFollowData.name, "Camera");
    EXPECT_EQ(rig->nowFollowData.angleOffset, Preset(*rig, "Camera").angleOffset);  // no helicopter to tilt it
    engine::Camera* camera = rig->GetComponentInChildren<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetLayerCullDistances()[11], 150.0f);  // SmallItem
    EXPECT_EQ(camera->GetLayerCullDistances()[9], 300.0f);   // NpcCar
}

}  // namespace
}  // namespace level_tests
