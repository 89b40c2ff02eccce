/*
 * Models a wheel as a ray cast down the suspension, with a spring, a damper and slip-based tyre
 * friction. Simulate does the work of a step: it casts the ray, lets the wheel spin freely when
 * nothing is hit, and otherwise works out load, drive, brake and side forces and applies them to
 * the body. SuspensionRay describes the same ray and leaves its pose in pose_, which Simulate
 * reuses if nothing has moved since. The getters read the state left by the last step, and Lift
 * clears the ground contact.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

constexpr float kMaxSpin = 400.0f;                            // rad/s: a free wheel spins no faster
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;  // as Quaternion::AngleAxis converts

float SmoothStep01(float t)
{
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// The fallback is returned as it is, so callers must pass a unit vector.
Vector3 SafeNormalized(Vector3 v, Vector3 fallback)
{
    float len = v.Magnitude();
    return len > 1e-6f ? v / len : fallback;
}

/// As SafeNormalized, with the fallback worked out only when it is taken.
template <typename Fallback>
Vector3 SafeNormalizedOr(Vector3 v, Fallback fallback)
{
    float len = v.Magnitude();
    return len > 1e-6f ? v / len : fallback();
}

}  // namespace

void JointSpring::Reflect(TypeBuilder<JointSpring>& t)
{
    t.Field("spring", &JointSpring::spring)
        .Field("damper", &JointSpring::damper)
        .Field("targetPosition", &JointSpring::targetPosition);
}

void WheelFrictionCurve::Reflect(TypeBuilder<WheelFrictionCurve>& t)
{
    t.Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .Field("extremumValue", &WheelFrictionCurve::extremumValue)
        .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .Field("stiffness", &WheelFrictionCurve::stiffness);
}

// Works on the size of the slip only; callers put the direction back. With extremum 0.4 / 1,
// asymptote 0.8 / 0.5 and stiffness 1, a slip of 0.2 gives 0.707, 0.6 gives 0.75 and 1.0 gives
// 0.5.
float WheelFrictionCurve::Evaluate(float slip) const
{
    float s = std::fabs(slip);
    // Keeps the division below finite when the extremum slip is zero.
    float eS = std::max(extremumSlip, 1e-4f);
    float value;
    if (s <= eS) {
        // Rises steeply from no slip and flattens into the extremum.
        value = extremumValue * std::sin(0.5f * Mathf::PI * s / eS);
    } else if (s < asymptoteSlip) {
        // Reached only when asymptoteSlip lies above eS, so the divisor is positive. Both pieces
        // are flat at the extremum, so the curve has no kink there.
        value = extremumValue + (asymptoteValue - extremumValue) * SmoothStep01((s - eS) / (asymptoteSlip - eS));
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t)
{
    t.Property("mass", &WheelCollider::GetMass, &WheelCollider::SetMass)
        .Property("radius", &WheelCollider::GetRadius, &WheelCollider::SetRadius)
        .Property("suspensionDistance", &WheelCollider::GetSuspensionDistance, &WheelCollider::SetSuspensionDistance)
        .Property("suspensionSpring", &WheelCollider::GetSuspensionSpring, &WheelCollider::SetSuspensionSpring)
        .Property("forceAppPointDistance", &WheelCollider::GetForceAppPointDistance,
                  &WheelCollider::SetForceAppPointDistance)
        .Property("forwardFriction", &WheelCollider::GetForwardFriction, &WheelCollider::SetForwardFriction)
        .Property("sidewaysFriction", &WheelCollider::GetSidewaysFriction, &WheelCollider::SetSidewaysFriction)
        .Property("wheelDampingRate", &WheelCollider::GetWheelDampingRate, &WheelCollider::SetWheelDampingRate)
        .Property("motorTorque", &WheelCollider::GetMotorTorque, &WheelCollider::SetMotorTorque)
        .Property("brakeTorque", &WheelCollider::GetBrakeTorque, &WheelCollider::SetBrakeTorque)
        .Property("steerAngle", &WheelCollider::GetSteerAngle, &WheelCollider::SetSteerAngle);
}

float WheelCollider::GetRpm() const
{
    // Radians per second to turns per minute: 10 rad/s is about 95.5 rpm.
    return angularVelocity_ * 60.0f / (2.0f * Mathf::PI);
}

float WheelCollider::GetSuspensionCompression() const
{
    // A grounded wheel without suspension travel counts as fully compressed, and a wheel in the
    // air as not compressed at all.
    if (!grounded_ || suspensionDistance_ <= 0.0f) return grounded_ ? 1.0f : 0.0f;
    float sy = std::fabs(GetTransform()->GetLossyScale().y);
    // compression_ is in world units, so the travel is scaled to match: 0.3 at scale 2 is 0.6, and
    // a compression of 0.15 then reads 0.25.
    float travel = suspensionDistance_ * sy;
    return travel > 0.0f ? Mathf::Clamp01(compression_ / travel) : 1.0f;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const
{
    if (!grounded_) return false;
    hit = hit_;
    // Simulate stores a null collider in hit_ and keeps the real one in ground_, so it has to be
    // filled in on each call.
    hit.collider = ground_.Get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const
{
    const Transform* t = GetTransform();
    float sy = std::fabs(t->GetLossyScale().y);
    // Before the first step the wheel is shown hanging at full travel.
    float travel = simulated_ ? travel_ : suspensionDistance_ * sy;
    position = t->TransformPoint(GetCenter()) - t->Up() * travel;
    // The roll applies first, about the wheel's own axle, and the steering then turns that axle
    // with the wheel.
    rotation = t->GetRotation() * Quaternion::AngleAxis(steerAngle_, Vector3::Up()) *
               Quaternion::AngleAxis(rollAngle_, Vector3::Right());
}

void WheelCollider::Lift()
{
    grounded_ = false;
    // Makes the next contact start with no compression speed, as after a jump. Spin and roll angle
    // are kept.
    wasGrounded_ = false;
    compression_ = 0.0f;
    travel_ = suspensionDistance_;
    ground_.Reset();
}

void WheelCollider::ReadPose(RayPose& pose) const
{
    const Transform* t = GetTransform();
    pose.sy = std::fabs(t->GetLossyScale().y);
    pose.up = t->Up();
    pose.center = GetCenter();
    pose.top = t->TransformPoint(pose.center);
    // The count lets Simulate tell whether this pose is still current.
    pose.at = Transform::PlacementCount();
}

void WheelCollider::SuspensionRay(Vector3& origin, Vector3& direction, float& maxDistance) const
{
    // As Simulate works them out; Simulate takes the pose read here while nothing was placed since.
    ReadPose(pose_);
    // The floor and the ray length must match those in Simulate, or the two would describe
    // different rays. Radius 0.35 and travel 0.3 at scale 1 give a ray 0.65 long, just reaching
    // the bottom of the hanging wheel.
    float r = std::max(radius_ * pose_.sy, 1e-4f);
    float travelMax = suspensionDistance_ * pose_.sy;
    origin = pose_.top;
    direction = pose_.up * -1.0f;
    maxDistance = travelMax + r;
}

Quaternion WheelCollider::SteerTurn(Vector3 axis)
{
    const float length = axis.Magnitude();
    if (length < 1e-6f) return Quaternion::Identity();
    // Sine and cosine are recomputed only when the bits of the steering angle change, so a steady
    // angle costs no trigonometry.
    if (std::memcmp(&steerAngle_, &turnDegrees_, sizeof steerAngle_) != 0) {
        const double half = steerAngle_ * kDegToRad * 0.5;
        turnSin_ = std::sin(half);
        turnCos_ = std::cos(half);
        turnDegrees_ = steerAngle_;
    }
    // Dividing by the length normalises the axis in the same step. For 90 degrees about (0, 2, 0)
    // the half-angle sine 0.7071 becomes 0.3536, which times 2 gives y = 0.7071.
    const double s = turnSin_ / length;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(turnCos_)};
}

// Runs one step for this wheel. dt must be above zero because speeds and stopping forces are
// divided by it. wheelCount is the number of wheels sharing the body's mass.
void WheelCollider::Simulate(PhysicsSystem& system, Rigidbody& body, int wheelCount, float dt)
{
    simulated_ = true;
    Transform* t = GetTransform();
    const Vector3 center = GetCenter();
    // The cached pose is reused only if no transform was placed since and the centre is bit for
    // bit the same. The centre needs its own test because it is not part of the transform.
    if (pose_.at != Transform::PlacementCount() || pose_.at == 0 ||
        std::memcmp(&center, &pose_.center, sizeof center) != 0)
        ReadPose(pose_);
    const float sy = pose_.sy;
    float r = std::max(radius_ * sy, 1e-4f);
    float travelMax = suspensionDistance_ * sy;
    const Vector3 up = pose_.up;
    const Vector3 top = pose_.top;
    wheelCount = std::max(wheelCount, 1);
    // A 1200 kg body on four wheels puts 300 kg on each.
    sprungMass_ = body.GetMass() / float(wheelCount);
    // Inertia of a solid disc about its axle: 20 kg at radius 0.5 gives 2.5.
    float inertia = 0.5f * mass_ * r * r;

    PhysicsQueryFilter filter;
    filter.triggers = QueryTriggerInteraction::Ignore;
    // Otherwise the ray could stop at the vehicle's own colliders.
    filter.ignoreBody = &body;
    filter.matrixLayer = GetGameObject()->GetLayer();
    RaycastHit ray;
    bool onGround = system.Raycast(top, up * -1.0f, travelMax + r, filter, &ray);

    PhysicsBody* pb = body.Body();
    bool dynamic = pb && !body.GetIsKinematic();
    bool steering = steerAngle_ != lastSteer_;
    lastSteer_ = steerAngle_;
    // A body at rest stays asleep until the wheel is driven or turned.
    bool asleep = dynamic && body.IsSleeping();
    if (asleep && (motorTorque_ != 0.0f || steering)) {
        body.WakeUp();
        asleep = body.IsSleeping();
    }
    // A sleeping or kinematic body gets no force, yet contact, slip and roll are still updated
    // below.
    bool push = dynamic && !asleep;

    if (!onGround) {
        grounded_ = false;
        wasGrounded_ = false;
        travel_ = travelMax;
        compression_ = 0.0f;
        ground_.Reset();
        float spin = angularVelocity_ + (motorTorque_ - wheelDampingRate_ * angularVelocity_) / inertia * dt;
        // The brake slows the spin towards zero without reversing it. With inertia 2.5, brake
        // torque 100 and dt 0.02 it removes up to 0.8 rad/s, so 0.5 becomes 0.
        spin = Mathf::MoveTowards(spin, 0.0f, brakeTorque_ / inertia * dt);
        angularVelocity_ = std::clamp(spin, -kMaxSpin, kMaxSpin);
        // Wrapping keeps the angle small, so it does not lose float precision as the wheel rolls
        // on.
        rollAngle_ = std::fmod(rollAngle_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360.0f);
        return;
    }

    grounded_ = true;
    // The ray runs to the ground, so the radius comes off: distance 0.5 less 0.35 leaves a travel
    // of 0.15. A hit closer than the radius counts as full compression.
    travel_ = std::clamp(ray.distance - r, 0.0f, travelMax);
    float compression = travelMax - travel_;
    // At first contact there is no earlier compression to compare with. Taking 0.15 over 0.02 s as
    // 7.5 units/s would make the damper kick.
    float compressionSpeed = wasGrounded_ ? (compression - compression_) / dt : 0.0f;
    compression_ = compression;
    wasGrounded_ = true;

    // The spring carries the wheel's share of the weight at its target position; the damper resists
    // the suspension's motion. The ground can only push.
    Vector3 g = system.GetGravity();
    float gLen = g.Magnitude();
    // Is 1 when the suspension points straight against gravity and 0 when the vehicle lies on its
    // side or roof, where the wheel carries no weight.
    float upright = gLen > 0.0f ? std::max(0.0f, Vector3::Dot(up, g * (-1.0f / gLen))) : 0.0f;
    float target = Mathf::Clamp01(spring_.targetPosition) * travelMax;
    // With 300 kg, gravity 9.81 and the wheel at rest at its target, the load is 2943 N. With a
    // spring of 30000, another 0.02 of compression adds 600 N.
    float load =
        spring_.spring * (compression - target) + sprungMass_ * gLen * upright + spring_.damper * compressionSpeed;
    float fz = std::max(0.0f, load);

    Vector3 n = ray.normal;
    Vector3 heading = SteerTurn(up) * t->Forward();
    // The two cross products lay the steered heading into the ground plane, so tyre forces act
    // along the surface. The fallback serves when the heading is parallel to the normal.
    Vector3 side = SafeNormalizedOr(Vector3::Cross(n, heading), [t] { return t->Right(); });
    Vector3 forward = SafeNormalized(Vector3::Cross(side, n), heading);

    Vector3 v = body.GetPointVelocity(ray.point);
    // Slip is measured against the ground's own motion, so a vehicle riding on a moving platform
    // does not appear to slide.
    if (ray.rigidbody && ray.rigidbody != &body) v = v - ray.rigidbody->GetPointVelocity(ray.point);
    float vLong = Vector3::Dot(v, forward);
    float vLat = Vector3::Dot(v, side);
    float share = 1.0f / float(wheelCount);
    // The mass this wheel has to stop at the contact point. Sharing it among the wheels keeps
    // their combined stopping force from overshooting.
    float mLong = pb ? pb->EffectiveMass(ray.point, forward) * share : 0.0f;
    float mLat = pb ? pb->EffectiveMass(ray.point, side) * share : 0.0f;

    // Longitudinal: drive and brake as far as the tyre grips; beyond that the tyre slides and
    // the force falls along the curve towards its asymptote.
    float peakLong = forwardFriction_.extremumValue * forwardFriction_.stiffness * fz;
    float drive = motorTorque_ / r;
    // The force that would stop this share within the step: 300 kg at 0.1 m/s and dt 0.02 need
    // 1500 N. A brake able to give 2000 N is held to that, so it cannot push the vehicle
    // backwards.
    float stopForce = mLong * std::fabs(vLong) / dt;
    float brake = -Mathf::Sign(vLong) * std::min(brakeTorque_ / r, stopForce);
    float wanted = drive + brake;
    float longForce;
    float forwardSlip;
    // The floor of 1 keeps the slip ratios finite near standstill.
    float slipBase = std::max(std::fabs(vLong), 1.0f);
    if (std::fabs(wanted) <= peakLong || peakLong <= 0.0f) {
        longForce = peakLong > 0.0f ? wanted : 0.0f;
        // Within the grip the slip grows in proportion: wanting 1500 N of a 3000 N peak at
        // extremum slip 0.4 reports 0.2.
        forwardSlip = peakLong > 0.0f ? forwardFriction_.extremumSlip * wanted / peakLong : 0.0f;
    } else {
        // Wanting 6000 N of a 3000 N peak doubles an extremum slip of 0.4 to 0.8, which the curve
        // turns into a weaker force. The cap bounds the reported slip however large the torque.
        float excess = std::fabs(wanted) / peakLong;
        float slip = std::min(forwardFriction_.extremumSlip * excess,
                              std::max(forwardFriction_.asymptoteSlip, forwardFriction_.extremumSlip) * 2.0f);
        longForce = Mathf::Sign(wanted) * forwardFriction_.Evaluate(slip) * fz;
        forwardSlip = Mathf::Sign(wanted) * slip;
    }
    // The wheel turns with the ground, faster while spinning and slower while locking.
    float spin = (vLong + forwardSlip * slipBase) / r;
    // A braked wheel locks at zero instead of turning against its travel.
    if (brakeTorque_ > 0.0f && vLong * spin < 0.0f) spin = 0.0f;
    angularVelocity_ = std::clamp(spin, -kMaxSpin, kMaxSpin);

    // Sideways: the curve of the slip, never more than it takes to stop the sideways motion.
    float sidewaysSlip = vLat / slipBase;
    // Evaluate gives a size without direction, so the sign is set here to oppose the sideways
    // motion.
    float latForce =
        -Mathf::Sign(vLat) * std::min(sidewaysFriction_.Evaluate(sidewaysSlip) * fz, mLat * std::fabs(vLat) / dt);

    // Both directions share one grip: keep the pair inside the friction ellipse.
    float peakLat = sidewaysFriction_.extremumValue * sidewaysFriction_.stiffness * fz;
    if (peakLong > 0.0f && peakLat > 0.0f) {
        // A value above 1 lies outside the ellipse. With both forces at their peak e is 2, and
        // each is scaled to about 0.707 of its peak, keeping the direction of the pair.
        float e = (longForce / peakLong) * (longForce / peakLong) + (latForce / peakLat) * (latForce / peakLat);
        if (e > 1.0f) {
            float k = 1.0f / std::sqrt(e);
            longForce *= k;
            latForce *= k;
        }
    }

    hit_.point = ray.point;
    hit_.normal = n;
    hit_.forwardDir = forward;
    hit_.sidewaysDir = side;
    hit_.force = fz;
    hit_.forwardSlip = forwardSlip;
    hit_.sidewaysSlip = sidewaysSlip;
    hit_.collider = nullptr;
    ground_ = ray.collider;
    rollAngle_ = std::fmod(rollAngle_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360.0f);

    if (!push) return;
    Vector3 force = up * fz + forward * longForce + side * latForce;
    // Raising the point along the suspension changes the lever arm, and with it how much the tyre
    // forces tilt the body.
    Vector3 at = ray.point + up * forceAppPointDistance_;
    pb->AddSteadyForceInStep(force, at);
    // The body underfoot gets the opposite force at the contact itself, provided it is simulated
    // and not kinematic.
    if (ray.rigidbody && ray.rigidbody != &body && ray.rigidbody->Body() && !ray.rigidbody->GetIsKinematic())
        ray.rigidbody->Body()->AddSteadyForceInStep(force * -1.0f, ray.point);
}

}  // namespace engine
