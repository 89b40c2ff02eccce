#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class WheelCollider;
struct PhysicsBody;

/// What a query leaves out.
struct PhysicsQueryFilter {
    int layerMask = Physics::AllLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    const Rigidbody* ignoreBody = nullptr;     ///< every collider of this body
    const GameObject* ignoreObject = nullptr;  ///< every collider on this object
    int matrixLayer = -1;                      ///< when 0..31: colliders on layers this layer ignores
    bool rejectSeparating = false;             ///< sweeps: hits whose normal does not oppose the motion
};

/// A shape for sweeps and overlap tests: a sphere, or an upright capsule.
struct PhysicsQueryShape {
    enum class Kind { Sphere, Capsule };
    Kind kind = Kind::Sphere;
    float radius = 0.5f;
    float height = 2.0f;  ///< capsule: full height including the caps
};

/// How deep a query shape sinks into one collider, and the way out.
struct PhysicsPenetration {
    Collider* collider = nullptr;
    Vector3 normal;  ///< unit direction that moves the shape out
    float depth = 0.0f;
};

/// The physics room's engine system: owns the simulated world, steps it on every fixed step, keeps
/// bodies and transforms in sync, and delivers the contacts found. Components reach it through
/// Current(); the game uses Physics, Rigidbody and the colliders instead.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The system of the running engine, or null.
    static PhysicsSystem* Current() { return current_; }

    void OnFixedStep(float fixedDelta) override;
    void OnComponentDestroyed(Component* component) override;

    // Settings
    Vector3 GetGravity() const;
    void SetGravity(Vector3 gravity);
    bool GetQueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    bool GetAutoSyncTransforms() const { return autoSync_; }
    void SetAutoSyncTransforms(bool on) { autoSync_ = on; }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    bool GetIgnoreCollision(Collider* a, Collider* b) const;
    /// Layer number of a name, or -1.
    int NameToLayer(std::string_view name) const;
    /// Name of a layer, or "".
    std::string LayerToName(int layer) const;
    /// Reads a physics settings document (format in Physics.h); on failure nothing changes.
    Status LoadSettings(const std::string& path);

    // Membership, called by the components as they enter and leave the simulation.
    void AddRigidbody(Rigidbody* body);
    void RemoveRigidbody(Rigidbody* body);
    /// A body's kind of motion, mass, centre of mass or constraints changed.
    void RigidbodyChanged(Rigidbody* body);
    void AddCollider(Collider* collider);
    /// Takes a collider out; its contacts end now, their exit callbacks delivered before this returns.
    void RemoveCollider(Collider* collider);
    /// A collider's geometry or surface changed.
    void ColliderChanged(Collider* collider);
    /// Moves a collider's simulated shape to its transform now (character controllers after a move).
    void SyncCollider(Collider* collider);

    // Queries. Hits are nearest first; a ray starting inside a shape does not hit it.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, const PhysicsQueryFilter& filter,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       const PhysicsQueryFilter& filter);
    /// Sweeps `shape` (centred at `origin`) along `direction` up to `maxDistance`.
    bool Sweep(const PhysicsQueryShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
               const PhysicsQueryFilter& filter, RaycastHit* hit);
    std::vector<Collider*> Overlap(const PhysicsQueryShape& shape, Vector3 position, const PhysicsQueryFilter& filter);
    std::vector<PhysicsPenetration> Penetrations(const PhysicsQueryShape& shape, Vector3 position,
                                                 const PhysicsQueryFilter& filter);
    /// Ray against one collider only.
    bool RaycastCollider(const Collider* collider, Vector3 origin, Vector3 direction, float maxDistance,
                         RaycastHit* hit);
    Bounds ColliderBounds(const Collider* collider);
    Rigidbody* AttachedRigidbody(const Collider* collider) const;
    /// Applies pending placements: the transforms of every collider and body go to the simulation.
    void SyncTransforms();

    // Body access for Rigidbody (the body must be in the simulation).
    static Vector3 BodyVelocity(const PhysicsBody& body);
    static void SetBodyVelocity(PhysicsBody& body, Vector3 velocity);
    static Vector3 BodyAngularVelocity(const PhysicsBody& body);
    static void SetBodyAngularVelocity(PhysicsBody& body, Vector3 velocity);
    static void AddBodyForce(PhysicsBody& body, Vector3 force, ForceMode mode);
    /// With `wake` false a sleeping body stays asleep and an awake one keeps counting towards sleep:
    /// for the steady forces of suspensions and anti-roll bars.
    static void AddBodyForceAtPosition(PhysicsBody& body, Vector3 force, Vector3 position, ForceMode mode,
                                       bool wake = true);
    static void AddBodyTorque(PhysicsBody& body, Vector3 torque, ForceMode mode);
    static Vector3 BodyPointVelocity(const PhysicsBody& body, Vector3 worldPoint);
    static Vector3 BodyWorldCenterOfMass(const PhysicsBody& body);
    /// The centre of mass in the transform's local space (as used now).
    static Vector3 BodyLocalCenterOfMass(const PhysicsBody& body);
    static void SetBodySleeping(PhysicsBody& body, bool sleeping);
    static bool BodySleeping(const PhysicsBody& body);
    static void SetBodyMoveTarget(PhysicsBody& body, const Vector3* position, const Quaternion* rotation);
    /// Mass felt by an impulse along `direction` at `worldPoint` (linear and rotational).
    static float BodyEffectiveMass(const PhysicsBody& body, Vector3 worldPoint, Vector3 direction);
    /// Refreshes drag, gravity, sleep thresholds and similar light settings from the component.
    static void RefreshBodySettings(PhysicsBody& body);

    /// Number of bodies and standalone shapes in the simulated world (for tests and tools).
    int SimulatedObjectCount() const;

    struct Impl;

private:
    static PhysicsSystem* current_;
    std::unique_ptr<Impl> impl_;
    bool queriesHitTriggers_ = true;
    bool autoSync_ = false;
};

}  // namespace engine
