#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Result.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

struct btDbvtBroadphase;
class btTransform;
class btVector3;

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class WheelCollider;
struct PhysicsWorld;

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
    /// An empty world with `settings`; becomes Current() when none is.
    explicit PhysicsSystem(const PhysicsSettings& settings = {});
    ~PhysicsSystem() override;

    /// The system of the running engine, or null.
    static PhysicsSystem* Current() { return current_; }

    /// Syncs transforms in, runs wheels and one simulation step of `fixedDelta`, syncs poses out,
    /// then delivers the contacts found.
    void OnFixedStep(float fixedDelta) override;
    /// Takes a destroyed collider or body out of the world if it is still in.
    void OnComponentDestroyed(Component* component) override;

    // Settings
    /// The world's gravity.
    Vector3 GetGravity() const;
    /// Changes the gravity of every body that uses it and wakes them.
    void SetGravity(Vector3 gravity);
    /// Whether queries asking for the global setting see triggers.
    bool GetQueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    /// Whether each query first pushes every transform into the world.
    bool GetAutoSyncTransforms() const { return autoSync_; }
    void SetAutoSyncTransforms(bool on) { autoSync_ = on; }
    /// Sets one cell of the layer matrix (both ways); layers outside 0..31 are an error log.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    /// True when the two layers do not touch.
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    /// Makes the bodies of two colliders ignore each other, or touch again.
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    /// True when the pair was set to ignore each other.
    bool GetIgnoreCollision(Collider* a, Collider* b) const;
    /// Layer number of a name, or -1.
    int NameToLayer(std::string_view name) const;
    /// Name of a layer, or "".
    std::string LayerToName(int layer) const;
    /// The settings in force now.
    PhysicsSettings GetSettings() const;
    /// Replaces every setting at once; pairs already in touch are looked at again.
    void ApplySettings(const PhysicsSettings& settings);

    // Membership, called by the components as they enter and leave the simulation.
    /// Puts a body into the world; the colliders below it join it.
    void AddRigidbody(Rigidbody* body);
    /// Takes a body out; its colliders become static (or join a body further up) at the next refresh.
    void RemoveRigidbody(Rigidbody* body);
    /// A body's kind of motion, mass, centre of mass or constraints changed.
    void RigidbodyChanged(Rigidbody* body);
    /// Puts a collider into the world, into the nearest body above it or as a static shape.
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
    /// Every collider the shape touches, each once.
    std::vector<Collider*> Overlap(const PhysicsQueryShape& shape, Vector3 position, const PhysicsQueryFilter& filter);
    /// How deep the shape sinks into each collider it overlaps.
    std::vector<PhysicsPenetration> Penetrations(const PhysicsQueryShape& shape, Vector3 position,
                                                 const PhysicsQueryFilter& filter);
    /// Ray against one collider only.
    bool RaycastCollider(const Collider* collider, Vector3 origin, Vector3 direction, float maxDistance,
                         RaycastHit* hit);
    /// World box around a collider's shape.
    Bounds ColliderBounds(const Collider* collider);
    /// The body a collider belongs to, or null.
    Rigidbody* AttachedRigidbody(const Collider* collider) const;
    /// Applies pending placements: the transforms of every collider and body go to the simulation.
    void SyncTransforms();

    /// Number of bodies and standalone shapes in the simulated world (for tests and tools).
    int SimulatedObjectCount() const;
    /// Whether a renewed box's search for pairs asks the layer rules itself and skips the pairs the
    /// cache holds (on) or leaves every pair it finds to the pair cache (off): both give the same
    /// pairs, for tests to compare.
    static void SetRenewalFiltersPairsForTesting(bool on);
    /// Whether the box of a leaf that moves is taken out of the broadphase and put back by the engine
    /// (on) or by the library (off): both give the same tree, for tests to compare.
    static void SetOwnLeafMovesForTesting(bool on);
    /// Whether a kinematic body's renewed box, once the count of boxes met can no longer change the
    /// broadphase's clean-up, is tested against the triggers and dynamic bodies alone (on) or walks
    /// both trees (off): both give the same pairs, for tests to compare.
    static void SetOpenPairSearchForTesting(bool on);
    /// How many tree searches, since the start, tested the open bodies alone and how many of those
    /// had to walk the tree after all.
    static void OpenPairSearchesForTesting(uint64_t& tested, uint64_t& walked);
    /// Whether a kinematic body's renewed box meets the resting leaves filed by cells near it (on) or
    /// walks the resting set (off): both give the same pairs, for tests to compare.
    static void SetRestingLeafCellsForTesting(bool on);
    /// How many searches, since the start, met the filed resting leaves and how many of those had to
    /// walk the tree after all.
    static void RestingLeafSearchesForTesting(uint64_t& filed, uint64_t& walked);
    /// Whether a kinematic body that turns as it did in its last step keeps the angular velocity the
    /// library worked out then (on) or has the library work it out again (off): the same speeds, for
    /// tests to compare.
    static void SetTurnReuseForTesting(bool on);
    /// How many kinematic steps, since the start, kept their last angular velocity.
    static uint64_t TurnsReusedForTesting();
    /// Whether a pair's stay found unheard by both sides is passed over while nothing either side's
    /// answer is read from changed (on), or both sides are asked again each step (off): the same
    /// callbacks, for tests to compare.
    static void SetStaySilenceForTesting(bool on);
    /// How many stays, since the start, were passed over as still unheard.
    static uint64_t SilentStaysSkippedForTesting();
    /// Whether two boxes (world poses, half extents with margin) overlap, with the depth and normal the
    /// trigger test records: four lanes at a time (`lanes`) or one value at a time. Both give the same
    /// answer and the same bits (for tests).
    static bool TriggerBoxesOverlapForTesting(bool lanes, const btTransform& ta, const btVector3& a,
                                              const btTransform& tb, const btVector3& b, float& depth,
                                              btVector3& normal);
    /// A digest of the broadphase: both trees (shape, child order, boxes to the bit, proxies), the
    /// clean-up's place and the pairs in order (for tests).
    uint64_t BroadphaseDigestForTesting() const;
    /// A broadphase of the kind the world uses, to be held against the library's own (the caller
    /// deletes it).
    static btDbvtBroadphase* NewBroadphaseForTesting();
    /// Off: closest-hit rays always walk the broadphase's tree, never the leaves filed by place.
    static void SetRayFilingForTesting(bool on);
    /// Off: a ray meets every box with the slab and exact tests, without the box's cheap misses first.
    static void SetBoxCheapMissesForTesting(bool on);

private:
    friend struct PhysicsWorld;
    static PhysicsSystem* current_;
    std::unique_ptr<PhysicsWorld> impl_;
    bool queriesHitTriggers_ = true;
    bool autoSync_ = false;
};

}  // namespace engine
