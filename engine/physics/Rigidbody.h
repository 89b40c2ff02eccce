#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
class TypeBuilder;
struct PhysicsBody;

/// How a force or torque given to a body is read.
enum class ForceMode {
    Force = 0,           ///< continuous, in newtons: acts over the next step, scaled by the inverse mass
    Impulse = 1,         ///< instant, in newton-seconds: changes the velocity by impulse / mass
    VelocityChange = 2,  ///< instant change of velocity, ignoring the mass
    Acceleration = 5,    ///< continuous acceleration, ignoring the mass
};

/// Axes along or about which a body may not move (world axes). Combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return RigidbodyConstraints(int(a) & int(b));
}
/// True when any of `flags` is set in `value`.
constexpr bool HasAny(RigidbodyConstraints value, RigidbodyConstraints flags)
{
    return (int(value) & int(flags)) != 0;
}

/// Whether fast bodies are swept between steps so they do not pass through thin colliders.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };
/// Kept as state; the transform always shows the body's pose of the last step.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

/// A simulated body. Its shape is made of the colliders on its object and on descendants that carry
/// no body of their own. Each physics step the body takes up any placement the game gave its
/// transform, is simulated, and writes its new pose back to the transform.
/// A body exists in the simulation while the component is enabled on an active object; while it does
/// not, its velocity reads as what was last set, and forces are ignored.
class Rigidbody : public Behaviour {
public:
    static void Reflect(TypeBuilder<Rigidbody>& t);
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Mass in kilograms (at least 1e-7).
    float GetMass() const { return mass_; }
    void SetMass(float mass);
    /// Linear drag: each step the velocity is divided by 1 + drag * step.
    float GetDrag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular drag, read like the linear one (default 0.05).
    float GetAngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// A kinematic body is moved only by the game (MovePosition, its transform); it pushes dynamic bodies.
    bool GetIsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    /// Whether the body touches anything at all (default true).
    bool GetDetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    /// Linear velocity in world space, units per second.
    Vector3 GetVelocity() const;
    /// Sets the linear velocity (frozen axes stay 0; ignored by kinematic bodies); wakes the body.
    void SetVelocity(Vector3 velocity);
    /// Angular velocity in world space, radians per second.
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    /// Upper bound of the angular speed, radians per second (default 7).
    float GetMaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float speed);

    /// Centre of mass in the local space of the body's transform. Worked out from the colliders
    /// (volume weighted) until set.
    Vector3 GetCenterOfMass() const;
    void SetCenterOfMass(Vector3 localCenter);
    /// Goes back to the centre of mass worked out from the colliders.
    void ResetCenterOfMass();
    /// The centre of mass in world space.
    Vector3 GetWorldCenterOfMass() const;

    RigidbodyConstraints GetConstraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// True when every rotation axis is frozen; setting it freezes or frees all three.
    bool GetFreezeRotation() const
    {
        return (int(constraints_) & int(RigidbodyConstraints::FreezeRotation)) ==
               int(RigidbodyConstraints::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);

    /// Mass-normalised kinetic energy below which the body falls asleep (default 0.005; 0 never sleeps).
    float GetSleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);
    CollisionDetectionMode GetCollisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    RigidbodyInterpolation GetInterpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

    /// The body's world position (its transform's).
    Vector3 GetPosition() const;
    /// Teleports the body and its transform.
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);

    /// Puts the body to sleep until something touches it or the game wakes it.
    void Sleep();
    /// Wakes a sleeping body.
    void WakeUp();
    /// True while the body sleeps (a body outside the simulation reads as awake).
    bool IsSleeping() const;

    /// Adds a force through the centre of mass, world space.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Adds a force given in the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Adds a torque about world axes.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Adds a torque about the body's own axes.
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point, which also turns the body. With `wake` false a sleeping body
    /// stays asleep and an awake one keeps counting towards sleep: for steady forces such as
    /// suspensions and anti-roll bars.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force, bool wake = true);
    /// Pushes the body away from `position` with a force falling off linearly to 0 at `radius`
    /// (0: no fall-off); `upwardsModifier` lowers the apparent centre of the explosion.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Moves a kinematic body to `position` over the next step (bodies in its way are pushed);
    /// teleports a dynamic one.
    void MovePosition(Vector3 position);
    /// Turns a kinematic body to `rotation` over the next step; teleports a dynamic one.
    void MoveRotation(Quaternion rotation);

    /// Velocity of the body's material at a world point (linear plus angular part).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    /// As GetPointVelocity, for a point in the body's local space.
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    /// Joins the simulation.
    void OnEnable() override;
    /// Leaves the simulation, keeping its last velocities as state.
    void OnDisable() override;

    /// The simulated body, or null while the component is out of the simulation. For the physics room.
    PhysicsBody* Body() const { return body_; }

private:
    friend class PhysicsSystem;
    friend struct PhysicsBody;
    friend struct PhysicsWorld;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    float maxAngularVelocity_ = 7.0f;
    Vector3 centerOfMass_;
    bool centerOfMassSet_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float sleepThreshold_ = 0.005f;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    PhysicsBody* body_ = nullptr;
};

}  // namespace engine
