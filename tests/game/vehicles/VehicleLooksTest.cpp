/*
 * Checks what a player would see of the vehicles: wheel models that follow their colliders, camera
 * presets that frame a vehicle properly, and a beacon that alternates its two lamps. The wheel and
 * beacon tests first run without a renderer and expect the visuals to stay untouched, then create
 * one and expect them to move. That order matters, because the headless half is meaningful only
 * before EnsureRenderer is called. The camera test steps no frames and updates the follow rig
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Resources.h"
#include "engine/vehicles/CarController.h"
#include "game/cameras/SmoothFollow.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/FlareLamps.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/WheelModels.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace vehicle_tests {
namespace {

using engine::Quaternion;
using engine::Vector3;

class VehicleLooksTest : public VehicleFixture {
protected:
    // A 400 by 400 floor with its top at y 0, large enough for the car to drive on for the length
    // of the test.
    engine::GameObject* Ground()
    {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
        return ground;
    }
    static float AngleBetween(const Quaternion& a, const Quaternion& b) { return engine::Quaternion::Angle(a, b); }
};

TEST_F(VehicleLooksTest, WheelModelsFollowTheirCollidersWithSteerAndRollOnlyWhileSomethingDraws)
{
    Ground();
    engine::GameObject* car = engine::Resources::Instantiate("Car/car1", {0, 0.2f, 0}, Quaternion::Identity());
    ASSERT_NE(car, nullptr);
    // Control has to be switched on for the axes set below to drive the car.
    car->GetComponent<engine::CarController>()->SetCanControl(true);
    WheelModels* models = car->GetComponentInChildren<WheelModels>();
    ASSERT_NE(models, nullptr);
    ASSERT_EQ(models->wheels.size(), 4u);
    ASSERT_EQ(models->models.size(), 4u);
    // Both lists share one order, so entry 0 is the front left wheel and entry 2 the rear left in
    // models and wheels alike.
    engine::Transform* frontLeft = models->models[0].Get();
    engine::Transform* rearLeft = models->models[2].Get();
    ASSERT_TRUE(frontLeft && rearLeft && models->wheels[0] && models->wheels[2]);
    // Taken before any step, as the reference for the headless check.
    const Vector3 restingAt = frontLeft->GetLocalPosition();

    SetAxis("Vertical", 1);
    SetAxis("Horizontal", 1);
    StepSeconds(1);
    // Headless: nothing draws, so the models are left where the template put them.
    EXPECT_EQ(frontLeft->GetLocalPosition(), restingAt);
    EXPECT_EQ(frontLeft->GetLocalRotation(), Quaternion::Identity());

    ASSERT_TRUE(engine::RenderSystem::Current()->EnsureRenderer());
    // One frame with a renderer is enough to bring the models from their template pose to the
    // collider pose.
    Step();
    auto pose = [](engine::WheelCollider* w) {
        Vector3 p;
        Quaternion q;
        w->GetWorldPose(p, q);
        return std::make_pair(p, q);
    };
    // The collider's world pose is the reference. The model must match it closely in both position
    // and rotation, not merely have moved.
    const auto [flPos, flRot] = pose(models->wheels[0].Get());
    EXPECT_LT(Vector3::Distance(frontLeft->GetPosition(), flPos), 1e-4f);
    EXPECT_LT(AngleBetween(frontLeft->GetRotation(), flRot), 0.01f);
    // The front wheel is steered: its rolling axis is turned against the rear wheel's.
    const Vector3 frontAxle = frontLeft->GetRotation() * Vector3::Right();
    // Rolling turns a wheel about this axis and leaves the axis itself unchanged, so the angle
    // between the two axles shows steering alone.
    const Vector3 rearAxle = rearLeft->GetRotation() * Vector3::Right();
    EXPECT_GT(Vector3::Angle(frontAxle, rearAxle), 5.0f);
    // And the wheels roll as the car moves on.
    const Quaternion rolled = rearLeft->GetLocalRotation();
    // Ten more frames. The local rotation is compared so that the turning of the whole car does
    // not count as roll.
    StepSeconds(0.2);
    EXPECT_GT(AngleBetween(rearLeft->GetLocalRotation(), rolled), 5.0f);
}

// Every preset of the follow rig puts the camera outside the vehicle it follows, looking at it;
// the first-person ones from where the game puts them (the driver's seat with the body hidden,
// the helicopter's nose).
TEST_F(VehicleLooksTest, EveryFollowPresetFramesItsVehicleFromOutside)
{
    engine::GameObject* rig = engine::Resources::Instantiate("Camera/ZorelCamera");
    ASSERT_NE(rig, nullptr);
    SmoothFollow* follow = rig->GetComponent<SmoothFollow>();
    engine::Camera* camera = rig->GetComponentInChildren<engine::Camera>();
    ASSERT_TRUE(follow && camera);
    // The vehicles stand 30 apart, and no frame is stepped, so they need no ground and stay where
    // they were placed.
    engine::GameObject* car = engine::Resources::Instantiate("Car/car1", {0, 0, 0}, Quaternion::Identity());
    engine::GameObject* heli = engine::Resources::Instantiate("Plane/car1", {30, 0, 0}, Quaternion::Identity());
    ASSERT_TRUE(car && heli);
    CarComponent* parts = car->GetComponent<CarComponent>();
    ASSERT_TRUE(parts && parts->fristTarget && parts->CarBody && parts->fristBody);
    Helicopter* copter = heli->GetComponent<Helicopter>();
    ASSERT_TRUE(copter && copter->body);

    // Points the rig at a target, selects a preset, updates the camera and then judges the
    // resulting eye position and direction. The target can be a part of the vehicle, while the
    // bounds and facing checks use the vehicle as a whole.
    auto check = [&](engine::GameObject* vehicle, const std::string& preset, engine::Transform* target,
                     bool firstPerson = false) {
        SCOPED_TRACE(vehicle->GetName() + " " + preset);
        follow->ChangeTarget(target);
        follow->ChangeCameraByName(preset, false);
        follow->UpdateCamera(true);
        const Vector3 eye = camera->GetTransform()->GetPosition();
        int drawn = 0;
        for (engine::MeshRenderer* r : vehicle->GetComponentsInChildren<engine::MeshRenderer>()) {
            // Hidden parts are skipped. This lets the eye sit inside the car body once that body
            // has been switched off.
            if (!r->IsActiveAndEnabled()) continue;
            ++drawn;
            EXPECT_FALSE(r->GetBounds().Contains(eye)) << r->GetGameObject()->GetName();
        }
        // Without a single visible renderer the loop above would pass without checking anything.
        EXPECT_GT(drawn, 0);
        // From behind the vehicle, looking the way it faces.
        const Vector3 forward = camera->GetTransform()->Forward();
        // For unit directions, a dot product above 0.5 means the camera looks within 60 degrees of
        // the vehicle's heading.
        EXPECT_GT(Vector3::Dot(forward, vehicle->GetTransform()->Forward()), 0.5f);
        if (!firstPerson) {
            // A positive value puts the target in front of the camera. First-person presets are
            // exempt, as they look out from the vehicle rather than at it.
            EXPECT_GT(Vector3::Dot(forward, target->GetPosition() - eye), 0.0f);
        }
    };
    for (const SmoothFollowData& preset : follow->cameraList) {
        // These two need their own targets, and the first also a changed car body, so they are
        // checked after the loop. The other presets must work for both car and helicopter.
        if (preset.name == "CameraCar3" || preset.name == "FristView") continue;
        check(car, preset.name, car->GetTransform());
        check(heli, preset.name, heli->GetTransform());
    }
    // Swaps the outer body for the first-person one. This comes after the loop, which needs the
    // car in its normal state.
    parts->CarBody->SetActive(false);
    parts->fristBody->SetActive(true);
    check(car, "CameraCar3", parts->fristTarget.Get(), true);
    check(heli, "FristView", copter->body.Get(), true);
}

TEST_F(VehicleLooksTest, TheSirenBeaconFlashesRedAndBlueInTurnWhileTheSirenIsOn)
{
    engine::GameObject* car = engine::Resources::Instantiate("Car/car1", {0, 0, 0}, Quaternion::Identity());
    ASSERT_NE(car, nullptr);
    FlareLamps* beacon = car->GetComponentInChildren<FlareLamps>();
    ASSERT_NE(beacon, nullptr);
    ASSERT_EQ(beacon->lamps.size(), 2u);
    engine::GameObject* red = beacon->lamps[0].Get();
    engine::GameObject* blue = beacon->lamps[1].Get();
    ASSERT_TRUE(red && blue);
    CarComponent* parts = car->GetComponent<CarComponent>();
    // The siren light is turned on before a renderer exists, so the dark lamps below are not
    // explained by a siren that is off.
    parts->isPlayLight = true;
    StepSeconds(0.5);
    EXPECT_FALSE(red->ActiveSelf() || blue->ActiveSelf());  // headless: left dark

    ASSERT_TRUE(engine::RenderSystem::Current()->EnsureRenderer());
    int redFrames = 0, blueFrames = 0;
    // Fifty frames of 0.02 make one second, sampled after each frame.
    for (int frame = 0; frame < 50; ++frame) {
        Step(1, 0.02);
        // Both lamps may be dark in a frame, but they may never be lit together.
        EXPECT_FALSE(red->ActiveSelf() && blue->ActiveSelf());
        // A lit lamp adds one, so each counter ends as the number of frames in which its lamp was
        // on.
        redFrames += red->ActiveSelf();
        blueFrames += blue->ActiveSelf();
    }
    // Each colour needs at least 6 of the 50 frames, which rules out a lamp that merely blinks
    // once for a frame.
    EXPECT_GT(redFrames, 5);
    EXPECT_GT(blueFrames, 5);
    parts->isPlayLight = false;
    // Five frames are allowed for the lamps to go dark after the siren stops.
    StepSeconds(0.1);
    EXPECT_FALSE(red->ActiveSelf() || blue->ActiveSelf());
}

}  // namespace
}  // namespace vehicle_tests
