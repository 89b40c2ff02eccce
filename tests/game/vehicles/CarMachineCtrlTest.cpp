/*
 * Checks a car's cockpit in two ways. Tests without a scene feed plain numbers to the static gauge
 * and angle conversions. The others share a fixture that hangs a real car in the air without
 * gravity, drives it through virtual axes or speeds written by hand, steps frames of 0.02 s and
 * then reads state, transforms and lights. Expected angles are worked out from elapsed time, so
 * the frame length and frame counts are part of the numbers being tested.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LensFlare.h"
#include "engine/scene/Resources.h"
#include "game/core/NotificationCenter.h"
#include "game/vehicles/AmbulanceLight.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/CarMachineCtrl.h"
#include "game/vehicles/TruckUi.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace vehicle_tests {
namespace {

TEST(CarGaugeTest, NeedlesAndSpeedTextStayFinite)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A row holds speed, rate, the whole number shown and the needle angle, at -1.375 degrees per
    // shown unit. Speed 40 at rate 1.5 shows 60 and turns the needle to 60 * -1.375 = -82.5. For
    // 9.99 the text drops the fraction while the needle keeps it. NaN and infinity give 0 for
    // both, and the huge but finite 1e30 ends at the limits 99999 and -3600.
    struct Case {
        float speed, rate;
        int shown;
        float panelNeedle;
    } const cases[] = {
        {40.0f, 1.5f, 60, -82.5f}, {0.0f, 1.5f, 0, 0.0f}, {9.99f, 1.0f, 9, -13.7363f},
        {nan, 1.5f, 0, 0.0f},      {inf, 1.5f, 0, 0.0f},  {1e30f, 1.5f, 99999, -3600.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CarMachineCtrl::DisplaySpeed(c.speed, c.rate), c.shown) << c.speed;
        EXPECT_NEAR(CarMachineCtrl::NeedleAngle(c.speed, -1.375f * c.rate), c.panelNeedle, 1e-3f) << c.speed;
    }
}

bool SameBits(const engine::Quaternion& a, const engine::Quaternion& b)
{
    // Comparing memory is stricter than == on zeros, since 0 and -0 differ, and looser on NaN,
    // since two NaNs with the same bits match.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(const engine::Vector3& a, const engine::Vector3& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The cockpit's short conversions for turns about z give exactly what the general ones give, signs
// of zeros included, and hand everything else to them.
TEST(CarGaugeTest, TurnsAboutZMatchTheGeneralConversionsBitForBit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float angles[] = {0.0f,     -0.0f,   1e-30f, -1e-30f, 0.02f,    45.0f,   -82.5f, 89.98f,
                            90.0f,    179.99f, 180.0f, -180.0f, 270.0f,   359.99f, 360.0f, 540.0f,
                            -3600.0f, 3600.0f, 1e7f,   -1e7f,   123.456f, nan,     inf,    -inf};
    for (float a : angles) {
        const engine::Quaternion general = engine::Quaternion::Euler(0.0f, 0.0f, a);
        EXPECT_TRUE(SameBits(CarMachineCtrl::TurnAboutZ(a), general)) << a;
        EXPECT_TRUE(SameBits(CarMachineCtrl::EulerAnglesOf(general), general.EulerAngles())) << a;
        // -0 for x or y gives the same turn.
        EXPECT_TRUE(SameBits(engine::Quaternion::Euler(-0.0f, -0.0f, a), general) || std::isnan(a)) << a;
    }
    // Inputs a shortcut for z turns could get wrong: zero length, lengths other than 1, NaN and
    // infinite parts, negative zeros, and two turns with a real x or y part.
    const engine::Quaternion others[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},     {-0.0f, 0.0f, 0.6f, -0.8f},
        {0.0f, -0.0f, -0.0f, -1.0f},  {0.0f, 0.0f, 1.0f, 0.0f},
        {0.0f, 0.0f, 3.0f, 4.0f},     {0.0f, 0.0f, nan, 1.0f},
        {0.0f, 0.0f, 0.5f, inf},      {0.1f, 0.0f, 0.2f, 0.97f},
        {0.0f, 0.3f, 0.0f, 0.95f},    {0.0f, 0.0f, -0.7071068f, 0.7071068f},
        {0.0f, 0.0f, 1e-20f, 1e-20f},
    };
    for (const engine::Quaternion& q : others)
        EXPECT_TRUE(SameBits(CarMachineCtrl::EulerAnglesOf(q), q.EulerAngles()))
            << q.x << " " << q.y << " " << q.z << " " << q.w;
}

class CarMachineCtrlTest : public VehicleFixture {
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        // The axes are set before the car exists, so its first frame already reads a released
        // brake and a centred wheel.
        SetAxis("Jump", 0);
        SetAxis("Horizontal", 0);
        car = engine::Resources::Instantiate("Car/car1", engine::Vector3(0, 50, 0), engine::Quaternion::Identity());
        ctrl = car->GetComponent<CarMachineCtrl>();
        body = car->GetComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        Step(1, 0.02);
    }
    void Drive(float forward, int frames = 5)
    {
        for (int i = 0; i < frames; ++i) {
            // The speed is written again before each frame, because the physics step may change it
            // and the tests rely on a steady value.
            body->SetVelocity({0, 0, forward});
            Step(1, 0.02);
        }
    }
    engine::GameObject* car = nullptr;
    CarMachineCtrl* ctrl = nullptr;
    engine::Rigidbody* body = nullptr;
};

// The squeal needs the brake held at low speed and a faster spell before that to arm it. Playing
// uses the arming up, so the 20 slow frames after the 5.0 spell count once, not 20 times.
TEST_F(CarMachineCtrlTest, BrakeSquealPlaysOncePerStop)
{
    SetAxis("Jump", 1);
    Drive(0.5f);  // never moved faster than 2: not armed
    EXPECT_EQ(ctrl->BreakSoundCount(), 0);
    Drive(5.0f);
    Drive(0.5f, 20);
    EXPECT_EQ(ctrl->BreakSoundCount(), 1);
    Drive(1.5f);  // between 1 and 2: still not re-armed
    Drive(0.2f);
    EXPECT_EQ(ctrl->BreakSoundCount(), 1);
    Drive(-3.0f);  // reversing fast re-arms too
    Drive(0.0f);
    EXPECT_EQ(ctrl->BreakSoundCount(), 2);
}

TEST_F(CarMachineCtrlTest, IndicatorsToggleAndSwitch)
{
    enum Press { Left, Right, Hazard };
    // The rows run in order on one car, each starting from the mode the row before left: 1 is
    // left, 2 right, 3 both and 0 off. Pressing the active side again turns it off; pressing the
    // other side goes straight from 1 to 2.
    struct Case {
        Press press;
        int mode;
    } const cases[] = {{Left, 1}, {Left, 0}, {Left, 1}, {Right, 2}, {Hazard, 3}, {Hazard, 0}};
    CarMachineCtrl* cockpit = ctrl;
    for (const Case& c : cases) {
        if (c.press == Left) cockpit->LeftFlash();
        if (c.press == Right) cockpit->RightFlash();
        if (c.press == Hazard) cockpit->TwoFlash();
        EXPECT_EQ(ctrl->backFlashType, c.mode);
        Step(30, 0.02);
        // The flashing is a scheduled call known by this name, so the string must match the
        // controller's spelling. It has to be pending exactly while a mode is on.
        EXPECT_EQ(ctrl->IsInvoking("BackFreash"), c.mode != 0);
    }
}

TEST_F(CarMachineCtrlTest, SteeringWheelTurnsAtMostThreeHundredDegreesASecond)
{
    SetAxis("Horizontal", 1);
    // 50 frames of 0.02 s make one second, which gives 300 degrees. Another second would reach
    // 600, but the wheel stops at 540, its angle for a full axis.
    Step(50, 0.02);
    EXPECT_NEAR(ctrl->nowWheelAngle, 300.0f, 1.0f);
    Step(50, 0.02);
    EXPECT_NEAR(ctrl->nowWheelAngle, 540.0f, 1e-3f);
}

// The wheel keeps its last turn while the angle holds; tilted from outside, it keeps the tilt and
// is turned to the angle again.
TEST_F(CarMachineCtrlTest, SteeringWheelTurnedFromOutsideIsTurnedBack)
{
    engine::Transform* wheel = ctrl->steeringWheel.Get();
    ASSERT_NE(wheel, nullptr);
    SetAxis("Horizontal", 0.25f);
    // A quarter of the axis asks for 540 * 0.25 = 135 degrees. 30 frames allow up to 180, so the
    // wheel has arrived and stands still.
    Step(30, 0.02);
    const float held = ctrl->nowWheelAngle;
    ASSERT_NEAR(held, 135.0f, 1e-3f);
    const engine::Quaternion still = wheel->GetLocalRotation();
    Step(2, 0.02);
    EXPECT_EQ(ctrl->nowWheelAngle, held);
    EXPECT_TRUE(SameBits(wheel->GetLocalRotation(), still));

    // This wipes the turn about z as well as adding the tilt. At 300 degrees a second a frame
    // allows just 6, so finding 135 again after one frame shows that the angle is kept in
    // nowWheelAngle and not read back from the transform.
    wheel->SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    Step(1, 0.02);
    const engine::Vector3 e = wheel->GetLocalEulerAngles();
    EXPECT_NEAR(e.x, 20.0f, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.z, held), 0.0f, 1e-3f);
}

// The needles keep the last angles they worked out: a needle turned from outside is set back on the
// next frame, the water needle turns on from wherever it was left, and a new reading moves them.
TEST_F(CarMachineCtrlTest, NeedlesFollowTheirReadingsWhereverTheyWereLeft)
{
    engine::Transform* speedNeedle = ctrl->insideSpeedArrow.Get();
    engine::Transform* water = ctrl->insideWaterArrow.Get();
    ASSERT_NE(speedNeedle, nullptr);
    ASSERT_NE(water, nullptr);
    Step(5, 0.02);
    const float resting = speedNeedle->GetLocalEulerAngles().z;
    speedNeedle->SetLocalEulerAngles({0, 0, 45});
    Step(1, 0.02);
    EXPECT_NEAR(speedNeedle->GetLocalEulerAngles().z, resting, 1e-3f);

    water->SetLocalEulerAngles({0, 0, 90});
    Step(1, 0.02);  // below 10 km/h the goal is 0, at most 0.02 degrees a frame of 0.02 s
    EXPECT_NEAR(water->GetLocalEulerAngles().z, 89.98f, 1e-3f);
    Step(1, 0.02);
    EXPECT_NEAR(water->GetLocalEulerAngles().z, 89.96f, 1e-3f);

    // The panel's water needle: from where the inside one stands it turns exactly alike, from
    // elsewhere on its own.
    TruckUi* panel = ctrl->ui.Get();
    ASSERT_NE(panel, nullptr);
    engine::Transform* panelWater = panel->waterArrow.Get();
    ASSERT_NE(panelWater, nullptr);
    // Both needles now stand at 89.96, so one frame takes them to 89.94 with identical bits.
    panelWater->SetLocalRotation(water->GetLocalRotation());
    Step(1, 0.02);
    EXPECT_TRUE(SameBits(panelWater->GetLocalRotation(), water->GetLocalRotation()));
    EXPECT_NEAR(water->GetLocalEulerAngles().z, 89.94f, 1e-3f);
    // With the needles apart, the inside one goes from 30 to 29.98 while the panel's goes on from
    // 89.94 to 89.92. Copying one result to both would fail here.
    water->SetLocalEulerAngles({0, 0, 30});
    Step(1, 0.02);
    EXPECT_NEAR(panelWater->GetLocalEulerAngles().z, 89.92f, 1e-3f);
    EXPECT_NEAR(water->GetLocalEulerAngles().z, 29.98f, 1e-3f);
    // The same check the other way round: the inside needle takes over 89.92 and reaches 89.90,
    // while the panel's starts from 60.
    water->SetLocalRotation(panelWater->GetLocalRotation());
    panelWater->SetLocalEulerAngles({0, 0, 60});
    Step(1, 0.02);
    EXPECT_NEAR(panelWater->GetLocalEulerAngles().z, 59.98f, 1e-3f);
    EXPECT_NEAR(water->GetLocalEulerAngles().z, 89.90f, 1e-3f);

    Drive(20.0f, 20);
    // Euler angles wrap at 360, so the move is measured as the shortest turn, in either direction.
    EXPECT_GT(std::fabs(engine::Mathf::DeltaAngle(speedNeedle->GetLocalEulerAngles().z, resting)), 1.0f);
}

TEST_F(CarMachineCtrlTest, HeadlightsCycle)
{
    // Four presses from state 0 go through near light, far light and dark, then near again, which
    // covers the wrap back to the start.
    for (int expected : {1, 2, 0, 1}) {
        ctrl->OnCarLight();
        EXPECT_EQ(ctrl->carLightState, expected);
        EXPECT_EQ(ctrl->nearLight->ActiveSelf(), expected == 1);
        EXPECT_EQ(ctrl->farLight->ActiveSelf(), expected == 2);
    }
}

TEST_F(CarMachineCtrlTest, RoofLightPulsesOnlyWithTheSiren)
{
    auto* siren = car->GetComponent<CarComponent>();
    auto* flare = car->GetTransform()->Find("RoofLight")->GetGameObject()->GetComponent<engine::LensFlare>();
    siren->PlayAudio();
    // The start values lie outside the expected brightness, so the first frame replaces both. The
    // 100 frames give the pulse two seconds to pass below 0.2 and above 0.8.
    float lowest = 10.0f, highest = -1.0f;
    for (int i = 0; i < 100; ++i) {
        Step(1, 0.02);
        lowest = std::min(lowest, flare->brightness);
        highest = std::max(highest, flare->brightness);
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    // The same call turns the siren off again. One frame later the flare must be at exactly 0, not
    // at the last value of its pulse.
    siren->PlayAudio();
    Step(1, 0.02);
    EXPECT_EQ(flare->brightness, 0.0f);
}

TEST_F(CarMachineCtrlTest, StopAudioSilencesTheSiren)
{
    auto* siren = car->GetComponent<CarComponent>();
    // No frame is stepped after the notification, so the audio source has to be disabled within
    // the posting call itself.
    NotificationCenter::DefaultCenter()->PostNotification(siren, "stopAudio");
    EXPECT_FALSE(siren->carAudioSource->IsEnabled());
}

}  // namespace
}  // namespace vehicle_tests
