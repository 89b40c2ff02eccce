#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class PhysicsSystem;

/// The spring of a suspension: stiffness (N/m), damping (N s/m) and where along its travel it rests
/// (0 fully extended, 1 fully compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
    static void Reflect(TypeBuilder<JointSpring>& t);
};

/// How much grip a tyre gives for a slip: rising from 0 to the extremum, then falling to the asymptote
/// and staying there. Values are multiples of the wheel's load, scaled by `stiffness`.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    static void Reflect(TypeBuilder<WheelFrictionCurve>& t);
    /// The curve's value at |slip|, times the stiffness.
    float Evaluate(float slip) const;
};

/// What a wheel touches: the ground point and the tyre's state there.
struct WheelHit {
    Vector3 point;                 ///< contact point on the ground
    Vector3 normal;                ///< ground normal at the point
    Vector3 forwardDir;            ///< rolling direction along the ground
    Vector3 sidewaysDir;           ///< sideways direction along the ground (to the wheel's right)
    float force = 0.0f;            ///< suspension force pressing the wheel on the ground, newtons
    float forwardSlip = 0.0f;      ///< longitudinal slip (positive while spinning faster than rolling)
    float sidewaysSlip = 0.0f;     ///< lateral slip (sideways speed over rolling speed)
    Collider* collider = nullptr;  ///< the collider under the wheel
};

/// A wheel of the body above it: a ray-cast suspension from `center` down the object's -y axis, and a
/// tyre with forward and sideways friction. Motor and brake torques act about the axle; the steer
/// angle turns the wheel about the object's y axis. Each physics step the wheel casts its ray (against
/// everything but its own body and triggers, following the layer matrix), pushes the body up by the
/// spring and damper, and applies the tyre forces at the contact.
/// The wheel adds no shape of its own to the world.
class WheelCollider : public Collider {
public:
    static void Reflect(TypeBuilder<WheelCollider>& t);

    /// Mass of the wheel, kilograms (default 20): its spin inertia is 0.5 * mass * radius^2.
    float GetMass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass > 1e-4f ? mass : 1e-4f; }
    /// Radius, local units (default 0.5).
    float GetRadius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius > 1e-4f ? radius : 1e-4f; }
    /// Travel of the suspension below `center` (default 0.3).
    float GetSuspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float d) { suspensionDistance_ = d > 0.0f ? d : 0.0f; }
    JointSpring GetSuspensionSpring() const { return spring_; }
    void SetSuspensionSpring(JointSpring spring) { spring_ = spring; }
    /// Height above the contact point where the forces act (default 0: at the contact).
    float GetForceAppPointDistance() const { return forceAppPointDistance_; }
    void SetForceAppPointDistance(float d) { forceAppPointDistance_ = d; }
    WheelFrictionCurve GetForwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(WheelFrictionCurve curve) { forwardFriction_ = curve; }
    WheelFrictionCurve GetSidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(WheelFrictionCurve curve) { sidewaysFriction_ = curve; }
    /// Rolling damping of the spin, N m s (default 0.25).
    float GetWheelDampingRate() const { return wheelDampingRate_; }
    void SetWheelDampingRate(float rate) { wheelDampingRate_ = rate > 0.0f ? rate : 0.0f; }

    /// Drive torque about the axle, N m (positive drives forward).
    float GetMotorTorque() const { return motorTorque_; }
    void SetMotorTorque(float torque) { motorTorque_ = torque; }
    /// Brake torque, N m (at least 0).
    float GetBrakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float torque) { brakeTorque_ = torque > 0.0f ? torque : 0.0f; }
    /// Steering angle about the object's y axis, degrees (positive turns right).
    float GetSteerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees) { steerAngle_ = degrees; }

    /// Spin speed, revolutions per minute (positive rolling forward).
    float GetRpm() const;
    /// True when the wheel touched the ground in the last physics step.
    bool IsGrounded() const { return grounded_; }
    /// The ground contact of the last physics step; false (and `hit` unchanged) when in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// As GetGroundHit without the copy, for readers of the contact's figures: null when in the air;
    /// its collider is left unset.
    const WheelHit* GroundContact() const { return grounded_ ? &hit_ : nullptr; }
    /// Where the wheel model goes: the wheel centre on its suspension, turned by steering and rolling.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// How far the suspension is pushed in: 0 fully extended (or in the air) to 1 fully compressed.
    float GetSuspensionCompression() const;
    /// The share of the body's mass this wheel carries.
    float GetSprungMass() const { return sprungMass_; }

    ColliderShape Shape() const override { return {}; }

    /// Runs the suspension and tyre for one step of `dt` on `body`, one of `wheelCount` wheels of it.
    /// Called by the simulation before each step.
    void Simulate(PhysicsSystem& system, Rigidbody& body, int wheelCount, float dt);
    /// The wheel of a body that left the simulation: in the air, forces cleared.
    void Lift();
    /// The ray Simulate casts now: from the top of the suspension down the object's y axis, as far as
    /// the travel and the radius reach.
    void SuspensionRay(Vector3& origin, Vector3& direction, float& maxDistance) const;

private:
    float mass_ = 20.0f;
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring spring_;
    float forceAppPointDistance_ = 0.0f;
    WheelFrictionCurve forwardFriction_;
    WheelFrictionCurve sidewaysFriction_ = {0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float wheelDampingRate_ = 0.25f;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;

    // State of the last step.
    bool grounded_ = false;
    bool wasGrounded_ = false;
    WheelHit hit_;
    Ref<Collider> ground_;
    float lastSteer_ = 0.0f;
    float compression_ = 0.0f;      // how far the suspension is pushed in, 0..suspensionDistance
    float travel_ = 0.0f;           // distance from `center` down to the wheel centre
    float angularVelocity_ = 0.0f;  // spin, radians per second
    float rollAngle_ = 0.0f;        // accumulated roll, degrees
    float sprungMass_ = 0.0f;
    bool simulated_ = false;

    /// What a step reads of the wheel's transform, and the placement count it was read at.
    struct RayPose {
        float sy = 0.0f;  // |lossy scale y|
        Vector3 up;
        Vector3 center;
        Vector3 top;  // the centre in world space
        uint64_t at = 0;
    };
    mutable RayPose pose_;
    void ReadPose(RayPose& pose) const;

    // The sine and cosine of half the steer angle they were worked out for: the turn's axis follows the
    // body every step, its angle seldom changes.
    float turnDegrees_ = 0.0f;
    double turnSin_ = 0.0;
    double turnCos_ = 1.0;
    /// Quaternion::AngleAxis(steerAngle_, axis), bit for bit.
    Quaternion SteerTurn(Vector3 axis);
};

}  // namespace engine
