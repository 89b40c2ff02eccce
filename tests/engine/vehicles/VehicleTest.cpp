/*
 * Drives a simulated car through the physics scene and checks what its wheels, controller and
 * sound helper report. A test first builds the car with MakeCar, which fills the shared pointers,
 * then steps the simulation and reads the result; wheel hits come from the last step, so a change
 * shows only after another one. Driving input reaches the controller through the main axis
 * registry and stays set until it is written again. Tests that set a wheel's torque or steering
 * directly disable the controller first.
 */
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicles/CarController.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

/// A 1200 kg car on four wheels, driven through the main axes the test sets.
class CarTest : public PhysicsTest {
protected:
    GameObject* floor_ = nullptr;
    GameObject* car_ = nullptr;
    CarController* controller_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::vector<WheelCollider*> wheels_;

    /// Writes a main-registry axis, registering it on first use.
    void SetAxis(const std::string& name, float value)
    {
        // A failed ASSERT here returns from this helper alone, so the calling test goes on with
        // the axis unwritten.
        VirtualAxisRegistry* r = VirtualAxisRegistry::Main();
        ASSERT_NE(r, nullptr);
        if (!r->AxisExists(name)) r->RegisterAxis(std::make_shared<VirtualAxis>(name));
        r->SetAxis(name, value);
    }

    // Appends to wheels_ without clearing it, so a test that builds a second car must empty the
    // list first. The order is left front, left rear, right front, right rear, that is indices 0
    // to 3. Without a floor, floor_ is not set.
    void MakeCar(Vector3 at, bool withFloor = true)
    {
        if (withFloor) floor_ = Floor(1000.0f);
        car_ = GameObject::Create("Car");
        car_->GetTransform()->SetPosition(at);
        auto* box = car_->AddComponent<BoxCollider>();
        box->SetSize({1.8f, 0.6f, 4.0f});
        // The box spans 0.6 ± 0.3 above the car's origin, so its underside stays clear of the
        // ground and the wheels carry the weight.
        box->SetCenter({0, 0.6f, 0});
        for (float x : {-0.8f, 0.8f})
            for (float z : {1.3f, -1.3f}) {
                GameObject* w = GameObject::Create("Wheel");
                w->GetTransform()->SetParent(car_->GetTransform(), false);
                w->GetTransform()->SetLocalPosition({x, 0.35f, z});
                auto* wheel = w->AddComponent<WheelCollider>();
                wheel->SetRadius(0.35f);
                wheel->SetSuspensionDistance(0.2f);
                wheels_.push_back(wheel);
            }
        body_ = car_->AddComponent<Rigidbody>();
        body_->SetMass(1200.0f);
        // Set by hand below the box's centre at 0.6, which makes the body less prone to roll in a
        // turn.
        body_->SetCenterOfMass({0, 0.25f, 0});
        body_->SetDrag(0.05f);
        controller_ = car_->AddComponent<CarController>();
    }

    // Yaw in degrees from the ground part of the forward vector: 0 along +z, positive towards +x.
    // Forward (1, 0, 0) gives atan2(1, 0), which is 90. The result wraps at 180.
    float Heading() const
    {
        Vector3 f = car_->GetTransform()->Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

}  // namespace

TEST_F(CarTest, WheelsReportTheirGroundHit)
{
    MakeCar({0, 0.5f, 0});
    // At the start the lowest reach of a wheel is 0.5 + 0.35 - 0.2 - 0.35 = 0.3 above the floor,
    // so the car drops first and needs time to settle before the forces mean anything.
    StepSeconds(2.0);
    float total = 0.0f;
    for (WheelCollider* w : wheels_) {
        WheelHit hit;
        ASSERT_TRUE(w->IsGrounded());
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, floor_->GetComponent<Collider>());
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.forwardSlip, 0.0f, 0.01f);
        EXPECT_NEAR(hit.sidewaysSlip, 0.0f, 0.01f);
        // At rest the spring carries its share of the weight at the target position.
        EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 300.0f);
        // Half of the 0.2 travel puts the hub 0.1 below its mount.
        EXPECT_NEAR(w->GetSuspensionCompression(), 0.5f, 0.1f);
        total += hit.force;
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        // On flat ground at height 0 the hub rests one radius up.
        EXPECT_NEAR(pos.y, 0.35f, 0.01f);
        EXPECT_NEAR(w->GetRpm(), 0.0f, 1.0f);
    }
    // Held tighter than the single shares: load may shift between wheels, but at rest they must
    // together carry 1200 x 9.81 = 11772 N.
    EXPECT_NEAR(total, 1200.0f * 9.81f, 200.0f);
    EXPECT_NEAR(controller_->GetSpeed(), 0.0f, 0.1f);
}

// A body's wheels share one look at the broadphase per step: each still finds what is under itself,
// including ground put there or moved away since the last step.
TEST_F(CarTest, EachWheelFindsTheGroundUnderItselfAfterGroundComesAndMoves)
{
    MakeCar({0, 0.5f, 0});
    StepSeconds(1.0);
    // Gives null for a wheel with no ground, so a lifted wheel fails the comparison instead of
    // passing on a stale hit.
    auto groundOf = [](WheelCollider* w) {
        WheelHit hit;
        return w->GetGroundHit(hit) ? hit.collider : nullptr;
    };
    Collider* floor = floor_->GetComponent<Collider>();
    for (WheelCollider* w : wheels_) EXPECT_EQ(groundOf(w), floor);

    // A plank under the first wheel alone.
    Vector3 under = wheels_[0]->GetTransform()->GetPosition();
    // Centred at 0.05 with a height of 0.1, so its top is at 0.1. At 0.5 wide it cannot reach the
    // other wheels, the nearest being 1.6 away.
    GameObject* plank = Box("Plank", {under.x, 0.05f, under.z}, {0.5f, 0.1f, 0.5f});
    Step(1, kStep);
    WheelHit hit;
    ASSERT_TRUE(wheels_[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, plank->GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
    for (size_t i = 1; i < wheels_.size(); ++i) EXPECT_EQ(groundOf(wheels_[i]), floor) << i;

    // Moved under the last wheel instead.
    under = wheels_[3]->GetTransform()->GetPosition();
    plank->GetTransform()->SetPosition({under.x, 0.05f, under.z});
    // The first wheel must drop back to the floor in the same step in which the last one finds the
    // plank.
    Step(1, kStep);
    EXPECT_EQ(groundOf(wheels_[0]), floor);
    EXPECT_EQ(groundOf(wheels_[3]), plank->GetComponent<Collider>());
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(groundOf(wheels_[i]), floor) << i;
}

// A wheel casts from where it stands when the step starts: raised 5 cm between steps, by its own centre
// (which places nothing) or by lifting the car, its suspension is that much less compressed at once.
TEST_F(CarTest, AWheelRaisedBetweenStepsCastsFromItsNewPlace)
{
    struct Case {
        const char* name;
        bool byCentre;
    } cases[] = {{"its centre", true}, {"the car", false}};
    // Both cases share one scene, so each pass builds its own car and floor and removes them at
    // the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeCar({0, 0.5f, 0});
        StepSeconds(2.0);
        const float before = wheels_[0]->GetSuspensionCompression();
        if (c.byCentre)
            wheels_[0]->SetCenter({0, 0.05f, 0});
        else
            car_->GetTransform()->SetPosition(car_->GetTransform()->GetPosition() + Vector3(0, 0.05f, 0));
        // A single step, read before the springs have time to settle the car back to its old
        // compression.
        Step(1, kStep);
        // 5 cm of a 20 cm travel.
        EXPECT_NEAR(wheels_[0]->GetSuspensionCompression(), before - 0.25f, 0.02f);
        DestroyImmediate(car_);
        DestroyImmediate(floor_);
        // The pointers are dead once the car is destroyed, and MakeCar would append behind them,
        // leaving index 0 on the old wheel.
        wheels_.clear();
        Step(1, kStep);
    }
}

// A steered wheel rolls along its new heading from the step after each change of angle, back to an
// angle it had before and to straight ahead included.
TEST_F(CarTest, ASteeredWheelRollsAlongEachNewAngle)
{
    MakeCar({0, 0.5f, 0});
    // The controller steers the front wheels itself, so it has to be off for the angles set here
    // to stay.
    controller_->SetEnabled(false);
    StepSeconds(2.0);
    WheelCollider* front = wheels_[0];
    // The second 20 checks that setting an unchanged angle keeps the direction.
    for (float degrees : {20.0f, 20.0f, -15.0f, 0.0f, 35.0f, 20.0f}) {
        SCOPED_TRACE(degrees);
        front->SetSteerAngle(degrees);
        Step(1, kStep);
        WheelHit hit;
        ASSERT_TRUE(front->GetGroundHit(hit));
        const float radians = degrees * 0.01745329f;
        // The car faces +z, so an angle a gives forward (sin a, cos a) in x and z, and sideways is
        // that turned a quarter to the right: (cos a, -sin a). For 20 degrees these are (0.342,
        // 0.940) and (0.940, -0.342).
        EXPECT_NEAR(hit.forwardDir.x, std::sin(radians), 1e-3f);
        EXPECT_NEAR(hit.forwardDir.z, std::cos(radians), 1e-3f);
        EXPECT_NEAR(hit.sidewaysDir.x, std::cos(radians), 1e-3f);
        EXPECT_NEAR(hit.sidewaysDir.z, -std::sin(radians), 1e-3f);
    }
}

TEST_F(CarTest, WheelInTheAirSpinsFreely)
{
    MakeCar({0, 50, 0}, false);
    // Without gravity the car stays at height 50, which the exact hub check at the end depends on.
    body_->SetUseGravity(false);
    controller_->SetEnabled(false);
    wheels_[0]->SetMotorTorque(100.0f);
    StepSeconds(0.5);
    WheelHit hit;
    EXPECT_FALSE(wheels_[0]->IsGrounded());
    EXPECT_FALSE(wheels_[0]->GetGroundHit(hit));
    EXPECT_GT(wheels_[0]->GetRpm(), 100.0f);
    Vector3 pos;
    Quaternion rot;
    wheels_[0]->GetWorldPose(pos, rot);
    // The mount is at 50.35 and the full 0.2 of travel hangs below it, giving 50.15.
    EXPECT_NEAR(pos.y, 50.0f + 0.35f - 0.2f, 1e-3f);  // hanging at full extension
}

// One continuous drive: each phase starts from the speed and heading the last one left, so the
// phases cannot be reordered.
TEST_F(CarTest, CarDrivenByTheAxesAcceleratesTurnsAndStops)
{
    MakeCar({0, 0.5f, 0});
    StepSeconds(1.0);
    EXPECT_LT(controller_->GetSpeed(), 0.5f);
    float rpmIdle = controller_->GetEngineRPM();
    EXPECT_NEAR(rpmIdle, controller_->minEngineRPM, 50.0f);

    SetAxis("Vertical", 1.0f);
    StepSeconds(3.0);
    float speed = controller_->GetSpeed();
    EXPECT_GT(speed, 30.0f);
    // The controller reports km/h and the body m/s, hence 3.6; the 30 asked for above is about 8.3
    // m/s.
    EXPECT_NEAR(speed, body_->GetVelocity().Magnitude() * 3.6f, 1e-3f);
    EXPECT_GT(car_->GetTransform()->GetPosition().z, 8.0f);
    EXPECT_NEAR(car_->GetTransform()->GetPosition().x, 0.0f, 0.3f);
    EXPECT_NEAR(Heading(), 0.0f, 2.0f);
    EXPECT_GT(controller_->GetEngineRPM(), rpmIdle);
    EXPECT_FALSE(controller_->IsReversing());

    SetAxis("Horizontal", 1.0f);
    StepSeconds(1.5);
    EXPECT_GT(Heading(), 20.0f);  // turned right
    EXPECT_GT(car_->GetTransform()->GetPosition().x, 1.0f);
    EXPECT_GT(wheels_[0]->GetSteerAngle(), 5.0f);

    SetAxis("Horizontal", 0.0f);
    SetAxis("Vertical", -1.0f);
    // Braking ends as soon as the car is slow, because the same axis value held at a standstill
    // drives it backwards. The cap of 500 steps ends the loop if the car never slows, and the next
    // check then fails.
    for (int i = 0; i < 500 && controller_->GetSpeed() > 2.0f; ++i) Step(1, kStep);
    EXPECT_LT(controller_->GetSpeed(), 2.0f);
    SetAxis("Vertical", 0.0f);
    StepSeconds(3.0);
    EXPECT_LT(controller_->GetSpeed(), 0.5f);
    Vector3 rest = car_->GetTransform()->GetPosition();
    StepSeconds(1.0);
    // Allows 5 cm of creep in a second with no input.
    EXPECT_LT(Vector3::Distance(rest, car_->GetTransform()->GetPosition()), 0.05f);
}

TEST_F(CarTest, ReverseControlSwitchAndEngine)
{
    MakeCar({0, 0.5f, 0});
    StepSeconds(1.0);
    SetAxis("Vertical", -1.0f);
    StepSeconds(2.0);
    EXPECT_TRUE(controller_->IsReversing());
    // The velocity along the nose is negative, so the car moves backwards at more than 1 m/s.
    EXPECT_LT(Vector3::Dot(body_->GetVelocity(), car_->GetTransform()->Forward()), -1.0f);
    EXPECT_LT(controller_->GetSpeed(), controller_->maxReverseSpeed + 1.0f);

    // Without player control the input is ignored and the car is held.
    controller_->SetCanControl(false);
    // The axis still holds -1 here, so the zero inputs below show that it is ignored and not
    // merely released.
    StepSeconds(3.0);
    EXPECT_LT(controller_->GetSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(controller_->GetGasInput() + controller_->GetBrakeInput(), 0.0f);

    // A stopped engine drives nothing.
    controller_->SetCanControl(true);
    // This call toggles; the engine was running, so it stops.
    controller_->KillOrStartEngine();
    EXPECT_FALSE(controller_->IsEngineRunning());
    SetAxis("Vertical", 1.0f);
    StepSeconds(2.0);
    EXPECT_LT(controller_->GetSpeed(), 0.5f);
    EXPECT_LT(controller_->GetEngineRPM(), 50.0f);
    // The throttle axis is still at 1, so the car pulls away with no new input.
    controller_->StartEngine();
    StepSeconds(2.0);
    EXPECT_GT(controller_->GetSpeed(), 10.0f);

    // The top speed is settable and respected.
    controller_->SetMaxSpeed(25.0f);
    controller_->SetMaxSteerAngle(20.0f);
    EXPECT_FLOAT_EQ(controller_->GetMaxSteerAngle(), 20.0f);
    // Full throttle goes on for six seconds against the new limit of 25, with 2 km/h of overshoot
    // allowed.
    StepSeconds(6.0);
    EXPECT_LT(controller_->GetSpeed(), 27.0f);
}

TEST_F(CarTest, AudioSourceOperationMakesAChildSource)
{
    MakeCar({0, 0.5f, 0});
    AudioSource* source =
        CarController::CreateAudioSource(car_, "flashSound", 20.0f, 100.0f, 0.0f, nullptr, true, true, false);
    // The lookup tolerates an absent child, so the assertion below reports it instead of the test
    // crashing.
    GameObject* child =
        car_->GetTransform()->Find("flashSound") ? car_->GetTransform()->Find("flashSound")->GetGameObject() : nullptr;
    ASSERT_NE(child, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetGameObject(), child);
    // The values are read by field name through the type registry and must match the 20, 100 and
    // looping flag passed above.
    EXPECT_NEAR(TypeRegistry::GetField(source, "minDistance").AsFloat(), 20.0f, 1e-5f);
    EXPECT_NEAR(TypeRegistry::GetField(source, "maxDistance").AsFloat(), 100.0f, 1e-5f);
    EXPECT_TRUE(TypeRegistry::GetField(source, "loop").AsBool());
}
