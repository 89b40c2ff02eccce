/*
 * Plays shipped levels through scripted input and checks that the vehicles' working parts respond:
 * a car's smoke, tail lamp, radio and siren, a helicopter's cockpit view, and a tractor's ride
 * from mounting to leaving. Each test starts a level, steps it so that its objects exist, then
 * finds the vehicle through the hub, a component type or a child path. Input is text parsed by
 * Script and played by RunScript, whose callback can sample values while the vehicle moves.
 */
#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicles/CarController.h"
#include "game/core/NotificationCenter.h"
#include "game/core/SoundSetting.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/CarInsideRadio.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/OpenAmbulanceDecorate.h"
#include "game/vehicles/SmokePar.h"
#include "game/vehicles/TLJHear.h"
#include "game/vehicles/VehicleController.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class VehiclePartsTest : public LevelFixture {
protected:
    // Returns null while there is no hub or no car assigned to it, so step the level before
    // calling this and check the result.
    engine::GameObject* PlayerCar() const
    {
        DriveCarChange* hub = DriveCarChange::single();
        return hub && hub->userCar ? hub->userCar->GetGameObject() : nullptr;
    }
    // A script that doesn't parse is recorded as a failure without stopping the test: the caller
    // gets an empty script and goes on without input.
    static engine::InputScript Script(std::string_view text)
    {
        auto s = engine::InputScript::Parse(text);
        EXPECT_TRUE(bool(s));
        return s ? std::move(s.value()) : engine::InputScript{};
    }
};

// The shipped car on level 1, driven off, braked and its siren switched on from the car controls.
TEST_F(VehiclePartsTest, CarsWorkingPartsFollowTheDriving)
{
    StartLevel(1);
    Step(5, 0.02);  // the level builds its nodes and the car
    engine::GameObject* car = PlayerCar();
    ASSERT_NE(car, nullptr);
    auto* body = car->GetComponent<engine::Rigidbody>();
    // The child paths here must match the car's hierarchy, because each Find result is used
    // straight away.
    auto* smoke = car->GetTransform()->Find("Exhaust")->GetGameObject()->GetComponent<engine::ParticleSystem>();
    auto* tail = car->GetTransform()->Find("Lamps/TailLeft")->GetGameObject()->GetComponent<engine::SpriteRenderer>();
    auto* radio = car->GetComponentInChildren<CarInsideRadio>(true);
    ASSERT_NE(radio, nullptr);
    ASSERT_FALSE(radio->bars.empty());
    // The starting values make a sample that was never taken fail its check: -1 is neither 0 nor
    // above 0, a brake alpha of 0 is not above 0.9, an idle alpha of 1 is not below 0.3, and
    // barHigh - barLow starts far below zero.
    float fastRate = -1, slowRate = -1, brakeAlpha = 0, idleAlpha = 1, barLow = 1e9f, barHigh = 0;
    int frame = 0;
    // The frame numbers in the callback depend on these waits. With 0.02 s frames the pedal goes
    // down at 2 s (frame 100), and the handbrake takes over at 5 s (frame 250) and is still held
    // at 7 s (frame 350). Changing a wait means moving the sampling windows too.
    RunScript(Script("wait 2\n"
                     "press MobileCarControl/Pedal 0\n"
                     "wait 3\n"
                     "release MobileCarControl/Pedal 0\n"
                     "press MobileCarControl/Handbrake 2\n"
                     "wait 2\n"
                     "tap MobileCarControl/Siren\n"
                     "wait 1\n"),
              9.0, [&] {
                  ++frame;
                  const float speed = body->GetVelocity().Magnitude();
                  // Overwritten on each frame above this speed, so the check sees the rate from
                  // the last fast frame.
                  if (speed > 7) fastRate = smoke->Emission().rateOverTime;
                  if (frame == 90) {  // standing before the start, nothing pressed
                      slowRate = smoke->Emission().rateOverTime;
                      idleAlpha = tail->GetColor().a;
                  }
                  // Keeps the peak, so the lamp may take some frames of the window to brighten.
                  if (frame > 250 && frame < 350) brakeAlpha = std::max(brakeAlpha, tail->GetColor().a);
                  const float h = radio->bars[0]->GetSizeDelta().y;
                  barLow = std::min(barLow, h);
                  barHigh = std::max(barHigh, h);
              });
    EXPECT_EQ(fastRate, 0.0f);  // no smoke at speed
    EXPECT_GT(slowRate, 0.0f);
    EXPECT_LT(idleAlpha, 0.3f);          // the tail lamp dims to its dark alpha
    EXPECT_GT(brakeAlpha, 0.9f);         // and lights under the handbrake
    EXPECT_GT(barHigh - barLow, 10.0f);  // the cockpit radio's bars move while the music is on

    auto* siren = engine::FindObjectOfType<OpenAmbulanceDecorate>();
    ASSERT_NE(siren, nullptr);
    // Without this check the sprite comparison below could pass with both sides null.
    ASSERT_NE(siren->sprite1, nullptr);
    EXPECT_TRUE(car->GetComponent<CarComponent>()->isPlayLight);
    EXPECT_EQ(siren->GetComponent<engine::Image>()->GetSprite(), siren->sprite1);

    // The radio's sound follows the sound switch.
    auto* sound = car->GetTransform()->Find("Radio")->GetGameObject()->GetComponent<engine::AudioSource>();
    // Switched both ways, so a source that is simply always muted or always audible fails one of
    // the two checks.
    SoundSetting::SetMixerMuted(true);
    EXPECT_TRUE(sound->GetMute());
    SoundSetting::SetMixerMuted(false);
    EXPECT_FALSE(sound->GetMute());
}

TEST_F(VehiclePartsTest, HelicopterSwapsToItsCockpitInTheFirstPersonView)
{
    StartLevel(13);
    Step(50, 0.02);
    engine::GameObject* heli = nullptr;
    // The helicopter is recognised by its Cockpit child rather than by its name; if several bodies
    // had one, the last found would be used.
    for (auto* c : engine::FindObjectsOfType<engine::Rigidbody>())
        if (c->GetGameObject()->GetTransform()->Find("Cockpit")) heli = c->GetGameObject();
    ASSERT_NE(heli, nullptr);
    engine::GameObject* cockpit = heli->GetTransform()->Find("Cockpit")->GetGameObject();
    engine::GameObject* outside = heli->GetTransform()->Find("Body/Up")->GetGameObject();
    EXPECT_FALSE(cockpit->ActiveSelf());
    bool inside = false;
    // The number of views before the cockpit is not assumed: the camera button is tapped up to
    // three times, stopping at the first tap that turns the cockpit on.
    for (int i = 0; i < 3 && !inside; ++i) {
        RunScript(Script("tap HUD/Buttons/Camera\nwait 0.2\n"), 0.3, [] {});
        inside = cockpit->ActiveSelf();
    }
    ASSERT_TRUE(inside);
    EXPECT_FALSE(outside->ActiveSelf());
    // One more tap must leave the cockpit view and bring the outer body back.
    RunScript(Script("tap HUD/Buttons/Camera\nwait 0.2\n"), 0.3, [] {});
    EXPECT_FALSE(cockpit->ActiveSelf());
    EXPECT_TRUE(outside->ActiveSelf());
}

// Free ride's tractor: V gets the rider on behind the fade, its own pedals (the second axis registry)
// drive and steer it, C gets the rider off.
TEST_F(VehiclePartsTest, FreeRideTractorIsRiddenDrivenAndLeft)
{
    StartLevel(0, true);
    Step(5, 0.02);
    auto* tractor = engine::FindObjectOfType<VehicleController>();
    ASSERT_NE(tractor, nullptr);
    EXPECT_TRUE(tractor->IsInitialized());
    EXPECT_EQ(Lines("VehicleController:"), 0);
    EXPECT_FALSE(tractor->isCanUse);
    engine::GameObject* controls = engine::GameObject::Find("TractorControls");
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->GetTransform()->GetParent(), nullptr);  // a screen of its own, out of the level tree
    // Taken before the rider gets on, so the distance checked later covers the whole ride.
    const engine::Vector3 from = tractor->GetTransform()->GetPosition();
    RunScript(Script("wait 1\nkey v\nwait 2\n"), 3.0, [] {});
    EXPECT_TRUE(tractor->isCanUse);
    // Right is deliberately still held when the script ends: the turning animation and the axle
    // angle of 10 are checked while the steering is applied. The later script releases it before C
    // is pressed.
    RunScript(Script("press TractorControls/Forward 0\npress TractorControls/Right 1\nwait 3\n"
                     "release TractorControls/Forward 0\n"),
              3.2, [] {});
    const engine::Vector3 to = tractor->GetTransform()->GetPosition();
    EXPECT_GT((to - from).Magnitude(), 2.0f);
    auto* driver = tractor->GetTransform()->Find("Driver")->GetGameObject()->GetComponent<engine::Animator>();
    EXPECT_TRUE(driver->GetCurrentAnimatorStateInfo(0).IsName("DriveTurnRight"));
    auto* axle = tractor->GetComponentInChildren<TLJHear>();
    ASSERT_NE(axle, nullptr);
    EXPECT_FLOAT_EQ(axle->nowangel, 10.0f);
    RunScript(Script("release TractorControls/Right 1\nkey c\nwait 2\n"), 2.0, [] {});
    EXPECT_FALSE(tractor->isCanUse);
}

}  // namespace
}  // namespace level_tests
