/*
 * Drives a four-wheeled car from the virtual input axes. Each FixedUpdate turns steering,
 * throttle, brake and handbrake into wheel torques and angles, then derives a gear and engine
 * speed from the car's speed; the gear does not feed back into the torque. Start finds the body
 * and wheels and creates the looping engine sound, and Update sets its pitch and volume from the
 * engine speed and throttle that the last physics step left behind.
 */
#include "engine/vehicles/CarController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {
// Body velocity is scaled by this before it meets a speed limit, so the limits here are in km/h:
// 10 m/s counts as 36.
constexpr float kMsToKmh = 3.6f;
constexpr float kGearSwitchSpeed = 3.0f;  // km/h: below it, braking engages reverse and throttle drive
}  // namespace

void CarController::Reflect(TypeBuilder<CarController>& t)
{
    t.Field("canControl", &CarController::canControl)
        .Field("engineRunning", &CarController::engineRunning)
        .Field("frontLeftWheel", &CarController::frontLeftWheel)
        .Field("frontRightWheel", &CarController::frontRightWheel)
        .Field("rearLeftWheel", &CarController::rearLeftWheel)
        .Field("rearRightWheel", &CarController::rearRightWheel)
        .Field("driveType", &CarController::driveType)
        .Field("engineTorque", &CarController::engineTorque)
        .Field("brakeTorque", &CarController::brakeTorque)
        .Field("handbrakeTorque", &CarController::handbrakeTorque)
        .Field("engineBrakeTorque", &CarController::engineBrakeTorque)
        .Field("maxSteerAngle", &CarController::maxSteerAngle)
        .Field("highSpeedSteerAngle", &CarController::highSpeedSteerAngle)
        .Field("highSpeedSteerAngleAtSpeed", &CarController::highSpeedSteerAngleAtSpeed)
        .Field("maxSpeed", &CarController::maxSpeed)
        .Field("maxReverseSpeed", &CarController::maxReverseSpeed)
        .Field("minEngineRPM", &CarController::minEngineRPM)
        .Field("maxEngineRPM", &CarController::maxEngineRPM)
        .Field("totalGears", &CarController::totalGears)
        .Field("antiRoll", &CarController::antiRoll)
        .Field("engineSound", &CarController::engineSound)
        .Method("StartEngine", &CarController::StartEngine)
        .Method("KillEngine", &CarController::KillEngine)
        .Method("KillOrStartEngine", &CarController::KillOrStartEngine);
}

float CarController::ReadAxis(std::string_view axis)
{
    return ReadAxis(VirtualAxisRegistry::Main(), axis);
}

// A null registry reads as 0, so the car then simply gets no input.
float CarController::ReadAxis(const VirtualAxisRegistry* axes, std::string_view axis)
{
    return axes ? axes->AxisOrButton(axis) : 0.0f;
}

void CarController::StartEngine()
{
    engineRunning = true;
}

void CarController::KillEngine()
{
    engineRunning = false;
}

void CarController::KillOrStartEngine()
{
    if (engineRunning)
        KillEngine();
    else
        StartEngine();
}

// Length of the whole velocity, sideways and vertical motion included, so reversing also gives a
// positive number.
float CarController::GetSpeed() const
{
    Rigidbody* rb = body_.Get();
    return rb ? rb->GetVelocity().Magnitude() * kMsToKmh : 0.0f;
}

void CarController::Start()
{
    FindParts();
    // Created at volume 0 and already looping; Update raises the volume once the engine should be
    // heard.
    if (engineSound && !engineSource_)
        engineSource_ =
            CreateAudioSource(GetGameObject(), "engineSound", 5.0f, 150.0f, 0.0f, engineSound, true, true, false);
}

void CarController::Update()
{
    AudioSource* s = engineSource_.Get();
    if (!s) return;
    // Engine speed as a share of its range: with 1000 to 7000 rpm, 4000 gives 0.5 and a pitch of
    // 1.35. The floor of 1 avoids dividing by zero when both limits are equal.
    const float rev = Mathf::Clamp01((engineRPM_ - minEngineRPM) / std::max(1.0f, maxEngineRPM - minEngineRPM));
    s->SetPitch(0.7f + 1.3f * rev);
    // Silence is made by volume alone, so the loop keeps its place while the game is paused or the
    // engine is off.
    const bool heard = engineRunning && canControl && Time::TimeScale() != 0.0f;
    s->SetVolume(heard ? (0.15f + 0.45f * gasInput_) * AudioManager::GetMasterVolume() : 0.0f);
}

// Fills only what is still empty, so wheels assigned beforehand keep their slots and a repeated
// call is harmless to them.
void CarController::FindParts()
{
    if (!body_) body_ = GetComponentInParent<Rigidbody>();
    if (frontLeftWheel && frontRightWheel && rearLeftWheel && rearRightWheel) return;
    // Unassigned wheels are taken from the car's wheel colliders by where they sit on it.
    Transform* car = GetTransform();
    for (WheelCollider* w : GetGameObject()->GetComponentsInChildren<WheelCollider>(true)) {
        // The wheel's centre in the car's own space decides its corner: x -0.8 and z 1.4 is front
        // left. Zero counts as front and as right.
        Vector3 local = car->InverseTransformPoint(w->GetTransform()->TransformPoint(w->GetCenter()));
        bool front = local.z >= 0.0f, left = local.x < 0.0f;
        Ref<WheelCollider>& slot =
            front ? (left ? frontLeftWheel : frontRightWheel) : (left ? rearLeftWheel : rearRightWheel);
        // The first collider found for a corner keeps it; further ones in that corner are not
        // driven.
        if (!slot) slot = w;
    }
}

// Compression 0.2 on the left and 0.5 on the right with antiRoll 5000 gives a force of 1500: down
// at the left wheel, up at the right. A wheel off the ground gets no force, though its partner
// still does.
void CarController::ApplyAntiRoll(WheelCollider* left, WheelCollider* right)
{
    Rigidbody* rb = body_.Get();
    if (!left || !right || !rb || antiRoll <= 0.0f) return;
    bool groundedL = left->IsGrounded(), groundedR = right->IsGrounded();
    if (!groundedL && !groundedR) return;
    // The bar pushes the more compressed side up and pulls the other down, against the roll.
    float force = (right->GetSuspensionCompression() - left->GetSuspensionCompression()) * antiRoll;
    if (std::fabs(force) < 1e-3f) return;
    if (groundedL)
        rb->AddForceAtPosition(left->GetTransform()->Up() * -force, left->GetTransform()->GetPosition(),
                               ForceMode::Force, false);
    if (groundedR)
        rb->AddForceAtPosition(right->GetTransform()->Up() * force, right->GetTransform()->GetPosition(),
                               ForceMode::Force, false);
}

void CarController::FixedUpdate()
{
    Rigidbody* rb = body_.Get();
    // Without a body the search is repeated each step, and nothing is driven until one is found.
    if (!rb) {
        FindParts();
        rb = body_.Get();
        if (!rb) return;
    }
    Transform* t = GetTransform();
    float steer = 0.0f, gas = 0.0f, brake = 0.0f, hand = 0.0f;
    if (canControl) {
        const VirtualAxisRegistry* axes = VirtualAxisRegistry::Main();
        steer = Mathf::Clamp(ReadAxis(axes, "Horizontal"), -1.0f, 1.0f);
        float vertical = Mathf::Clamp(ReadAxis(axes, "Vertical"), -1.0f, 1.0f);
        // One axis serves both pedals: -0.6 becomes gas 0 and brake 0.6, so the two are never
        // pressed together.
        gas = std::max(vertical, 0.0f);
        brake = std::max(-vertical, 0.0f);
        hand = Mathf::Clamp01(ReadAxis(axes, "Jump"));
    } else {
        hand = 1.0f;  // an uncontrolled car is held where it stands
    }

    Vector3 velocity = rb->GetVelocity();
    float forwardKmh = Vector3::Dot(velocity, t->Forward()) * kMsToKmh;
    float kmh = velocity.Magnitude() * kMsToKmh;
    // Direction is a remembered state. Braking at 50 km/h only slows the car; once forward speed
    // is under 3 km/h the same pedal engages reverse. Leaving reverse mirrors this with the
    // throttle, and without enough input the state stays.
    if (!reversing_) {
        if (brake > 0.1f && forwardKmh < kGearSwitchSpeed) reversing_ = true;
    } else if (gas > 0.1f && forwardKmh > -kGearSwitchSpeed) {
        reversing_ = false;
    }
    // In reverse the pedals swap roles: the brake pedal drives backwards with a negative value and
    // the throttle brakes.
    float drive = reversing_ ? -brake : gas;
    float braking = reversing_ ? gas : brake;
    if (!engineRunning) drive = 0.0f;
    // The speed limit cuts the drive but applies no brake of its own, so a slope can still carry
    // the car past it.
    if (!reversing_ && kmh >= maxSpeed) drive = 0.0f;
    if (reversing_ && kmh >= ReverseTopSpeed()) drive = 0.0f;

    WheelCollider* fl = frontLeftWheel.Get();
    WheelCollider* fr = frontRightWheel.Get();
    WheelCollider* rl = rearLeftWheel.Get();
    WheelCollider* rr = rearRightWheel.Get();
    // For anything but AWD, a wheel is driven when being front matches the type being FWD, which
    // leaves the rear pair for the remaining case. Callers check for null first.
    auto driven = [&](WheelCollider* w) {
        bool front = w == fl || w == fr;
        return driveType == CarDriveType::AWD || (driveType == CarDriveType::FWD) == front;
    };
    // The four wheels in their order, from the handles just resolved: nothing here frees a wheel.
    const std::array<WheelCollider*, 4> wheels = {fl, fr, rl, rr};
    int drivenCount = 0;
    for (WheelCollider* w : wheels)
        if (w && driven(w)) ++drivenCount;

    float steerLimit = maxSteerAngle;
    // Steering narrows with speed: 40 degrees falling to 10 at 100 km/h gives 25 at 50 km/h. The
    // min stops a larger high-speed angle from widening it, and a reference speed of zero or less
    // keeps the full angle.
    if (highSpeedSteerAngleAtSpeed > 0.0f)
        steerLimit =
            Mathf::Lerp(maxSteerAngle, std::min(highSpeedSteerAngle, maxSteerAngle), kmh / highSpeedSteerAngleAtSpeed);
    // The engine's torque is split over the driven wheels present, so a missing one leaves more
    // for the rest.
    float torque = drivenCount > 0 ? engineTorque * drive / float(drivenCount) : 0.0f;
    // Tested after the cuts above, so a stopped engine or a car at its speed limit also counts as
    // coasting, even with the throttle down.
    bool coasting = drive == 0.0f && braking == 0.0f && hand == 0.0f;
    for (WheelCollider* w : wheels) {
        if (!w) continue;
        bool front = w == fl || w == fr;
        bool isDriven = driven(w);
        float motor = isDriven ? torque : 0.0f;
        float b = brakeTorque * braking;
        // Traction control and anti-lock: drive and brake no harder than the tyre can pass to the
        // road beside what cornering already asks of it, so full throttle or brake in a bend neither
        // spins nor locks the wheels.
        if (const WheelHit* hit = w->GroundContact()) {
            WheelFrictionCurve along = w->GetForwardFriction(), across = w->GetSidewaysFriction();
            float sidePeak = across.extremumValue * across.stiffness;
            float used = sidePeak > 0.0f ? Mathf::Clamp01(across.Evaluate(hit->sidewaysSlip) / sidePeak) : 0.0f;
            // Grip along the wheel is what cornering leaves over: with used 0.6 the root is 0.8,
            // so a load of 4000 with peak and stiffness 1 gives 2880 after the 0.9 margin. The
            // clamp on used keeps the root's argument from going negative.
            float budget = hit->force * along.extremumValue * along.stiffness * std::sqrt(1.0f - used * used) * 0.9f;
            // Force times the scaled radius gives a torque comparable with motor and brake: 2880
            // at 0.35 is 1008.
            float limit = budget * w->GetRadius() * std::fabs(w->GetTransform()->GetLossyScale().y);
            motor = Mathf::Clamp(motor, -limit, limit);
            b = std::min(b, limit);
        }
        w->SetMotorTorque(motor);
        // Handbrake and engine braking come after the grip limit and may exceed it, so the
        // handbrake can lock the rear wheels. The strongest brake wins; they are not added up.
        if (!front) b = std::max(b, handbrakeTorque * hand);
        if (isDriven && coasting) b = std::max(b, engineBrakeTorque);
        w->SetBrakeTorque(b);
        if (front) w->SetSteerAngle(steer * steerLimit);
    }
    ApplyAntiRoll(fl, fr);
    ApplyAntiRoll(rl, rr);
    // A resting body may have been put to sleep, and driving or steering has to rouse it.
    if ((drive != 0.0f || steer != 0.0f) && rb->IsSleeping()) rb->WakeUp();

    // A simple automatic gearbox: each gear covers an equal share of the top speed.
    int gears = std::max(totalGears, 1);
    float top = std::max(reversing_ ? ReverseTopSpeed() : maxSpeed, 1.0f);
    float ratio = Mathf::Clamp01(kmh / top);
    // With five gears and a top speed of 100, 50 km/h gives 2.5: gear 2, halfway through its
    // range. At top speed the min holds the gear at 4 and the range reads full. Reverse reports
    // gear 0, as the lowest forward gear does.
    gear_ = reversing_ ? 0 : std::min(gears - 1, int(ratio * float(gears)));
    float within = reversing_ ? ratio : Mathf::Clamp01(ratio * float(gears) - float(gear_));
    float target = minEngineRPM + (maxEngineRPM - minEngineRPM) * within;
    // In gear 0 the throttle lifts the revs even at a standstill: full drive gives at least 2800
    // in a 1000 to 7000 range.
    if (gear_ == 0) target = std::max(target, minEngineRPM + (maxEngineRPM - minEngineRPM) * 0.3f * std::fabs(drive));
    if (!engineRunning) target = 0.0f;
    float dt = Time::DeltaTime();
    // Closes part of the gap per step, 16% at 0.02 s; the clamp prevents overshoot on steps longer
    // than 0.125 s.
    engineRPM_ += (target - engineRPM_) * Mathf::Clamp01(dt * 8.0f);

    // The pedals are kept as pressed, before reverse swaps them, so gasInput_ is 0 while backing
    // up.
    steerInput_ = steer;
    gasInput_ = gas;
    brakeInput_ = brake;
    handbrakeInput_ = hand;
}

// Puts the source on a new child of the holder, fully spatial, and returns null for a missing or
// destroyed holder. Timed removal needs a clip that is started here and does not loop; otherwise
// the child stays.
AudioSource* CarController::CreateAudioSource(GameObject* holder, const std::string& audioName, float minDistance,
                                              float maxDistance, float volume, const std::shared_ptr<AudioClip>& clip,
                                              bool loop, bool playNow, bool destroyAfterFinished)
{
    if (!holder || holder->IsDestroyed()) return nullptr;
    GameObject* child = GameObject::Create(audioName);
    child->GetTransform()->SetParent(holder->GetTransform(), false);
    child->GetTransform()->SetLocalPosition(Vector3::Zero());
    auto* source = child->AddComponent<AudioSource>();
    if (!source) return nullptr;
    if (clip) source->SetClip(clip);
    source->SetVolume(volume);
    source->SetMinDistance(minDistance);
    source->SetMaxDistance(maxDistance);
    source->SetLoop(loop);
    source->SetSpatialBlend(1.0f);
    if (playNow) source->Play();
    // The child goes once the clip has played out.
    if (playNow && destroyAfterFinished && !loop && clip) Destroy(child, clip->GetLength());
    return source;
}

}  // namespace engine
