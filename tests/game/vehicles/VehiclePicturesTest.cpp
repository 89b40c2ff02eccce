/*
 * Renders shipped levels off-screen and checks what a player would see, by counting plainly red
 * pixels in the middle of the picture and by comparing the camera's and the rotor's transforms.
 * SetUp prepares the screen size and renderer, PlayLevel stores the level choice and loads the
 * scene, and the test then steps time before it looks. MiddleShare does the reading and counting,
 * with Red as its filter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/cameras/SmoothFollow.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"
#include "game/vehicles/Airscrew.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/Helicopter.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace vehicle_tests {
namespace {

// Pictures of the shipped levels, drawn off-screen at a small size.
class VehiclePicturesTest : public VehicleFixture {
protected:
    // The base fixture goes first because the screen and render system are used right after it. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        VehicleFixture::SetUp();
        engine::Screen::SetResolution(kWidth, kHeight);
        render = engine::RenderSystem::Current();
        ASSERT_NE(render, nullptr);
        ASSERT_TRUE(render->EnsureRenderer());
    }
    // The mode and level are stored before the scene loads, so that the level starts from them. A
    // failed ASSERT leaves this method but not the calling test.
    void PlayLevel(int level)
    {
        GameConfiguration::ChangeGameMode(GameMode::Normal);
        ModeInfo::GetSington()->SetIsInFreeMode(false);
        Main::Sington()->GetUserData()->Set_nowlevel(level);
        TimeManager::Set_scale(1);
        ASSERT_TRUE(Rt().Scenes().LoadScene("ingame"));
    }
    /// The share of the picture's middle third (both ways) whose pixels pass `match`.
    double MiddleShare(const std::function<bool(const engine::Color32&)>& match)
    {
        // An unreadable screen counts as a share of 0, which fails the callers' minimum checks.
        const std::vector<engine::Color32>* pixels = render->ReadScreen(kWidth, kHeight);
        if (!pixels) return 0;
        int hits = 0, all = 0;
        // At 1280x720 this covers rows 240 to 479 and columns 426 to 852, or 102480 pixels; a
        // share of 0.05 is then 5124 red ones.
        for (int y = kHeight / 3; y < 2 * kHeight / 3; ++y)
            for (int x = kWidth / 3; x < 2 * kWidth / 3; ++x, ++all)
                if (match((*pixels)[size_t(y) * kWidth + size_t(x)])) ++hits;
        return double(hits) / all;
    }
    // The first paint of car1 is its own red, shaded by the light but still plainly red.
    static bool Red(const engine::Color32& c) { return c.r > 30 && c.r > 2 * c.g && c.r > 2 * c.b; }

    static constexpr int kWidth = 1280, kHeight = 720;
    engine::RenderSystem* render = nullptr;
};

TEST_F(VehiclePicturesTest, LevelOneShowsThePaintedCarFromBehindInTheMiddle)
{
    PlayLevel(1);
    StepSeconds(3);
    CarParkGameRule* rules = CarParkGameRule::single();
    ASSERT_TRUE(rules && rules->userCar);
    engine::Transform* car = rules->userCar->GetTransform();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Behind the car and above it, looking the way it faces.
    const engine::Vector3 fromCar = car->InverseTransformPoint(camera->GetTransform()->GetPosition());
    EXPECT_LT(fromCar.z, -5.0f);
    EXPECT_GT(fromCar.y, 2.0f);
    // A dot product above 0.9 allows about 26 degrees between the two directions.
    EXPECT_GT(engine::Vector3::Dot(camera->GetTransform()->Forward(), car->Forward()), 0.9f);
    EXPECT_GT(MiddleShare(Red), 0.05);
}

TEST_F(VehiclePicturesTest, AHelicopterInFlightShowsItsPaintAndItsTurningRotor)
{
    PlayLevel(13);  // starts in the helicopter
    StepSeconds(1);
    Helicopter* heli = DriveCarChange::single()->userHelicopter.Get();
    ASSERT_NE(heli, nullptr);
    // The axis is held for 13 s and then released; the helicopter must still be flying when its
    // rotor is examined.
    SetAxis("LeftVertical", 1);
    StepSeconds(13);
    SetAxis("LeftVertical", 0);
    StepSeconds(0.5);
    ASSERT_EQ(heli->state, Helicopter::HelicoperState::Fly);
    Airscrew* rotor = heli->GetGameObject()->GetComponentInChildren<Airscrew>();
    ASSERT_NE(rotor, nullptr);
    ASSERT_TRUE(rotor->wingObj && rotor->wingObj->ActiveInHierarchy());
    EXPECT_FALSE(rotor->wingObj->GetComponentsInChildren<engine::MeshRenderer>().empty());
    const engine::Quaternion before = rotor->GetTransform()->GetRotation();
    StepSeconds(0.1);
    // The absolute dot product is the cosine of half the angle between the rotations, so below
    // 0.999 means a turn of more than about 5 degrees. The absolute value matters because a
    // quaternion and its negative are the same rotation.
    EXPECT_LT(std::abs(engine::Quaternion::Dot(before, rotor->GetTransform()->GetRotation())), 0.999f);
    EXPECT_GT(MiddleShare(Red), 0.03);
}

}  // namespace
}  // namespace vehicle_tests
