#pragma once
// The physics room's insides: the simulated world and the records it keeps of colliders, bodies and
// contacts. Only the room's own sources include this.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairIndex.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BoxRenewal.h"
#include "engine/physics/detail/BulletConversions.h"

namespace engine {

class Behaviour;
class GameObject;
class WheelCollider;
class Transform;
struct PhysicsWorld;
struct RayIndex;
struct TypeInfo;

namespace physics_detail {
struct ContactPair;
struct PointRecord;
}  // namespace physics_detail
using physics_detail::ContactPair;
using physics_detail::PointRecord;

/// The behaviours on one object that take contact callbacks. Within a batch of callbacks the list
/// stays as first seen; a later batch works it out again only when the object's components changed.
struct ReceiverCache {
    uint64_t stamp = 0;    // batch the list was last handed out in
    uint64_t object = 0;   // handle of the object it was worked out for (0: never)
    uint64_t version = 0;  // that object's component version then
    // Whether any of the list has a stay callback of its own: stays that nobody hears are not delivered.
    bool triggerStay = false;
    bool collisionStay = false;
    std::vector<Ref<Behaviour>> list;
};

/// What the step's full refresh reads of one collider, kept packed beside PhysicsWorld::colliders (the
/// same slots), so that its walk over every collider reads a few records per cache line.
struct ColliderWatch {
    const Transform* transform = nullptr;  // the collider's own, fixed for its life
    PhysicsBody* single = nullptr;         // the collider's body when of another kind than rigid
    uint64_t checkedAt = 0;                // placement count when the path and lossy scale were last compared
    // Placement count when the full refresh last found nothing placed since checkedAt; while the count
    // still reads the same, the sync needs no second look up the hierarchy.
    uint64_t stillAt = 0;
    uint64_t singleSyncedAt = 0;  // single's syncedAt, kept with it
    bool removing = false;        // the collider is being taken out
};

/// The simulation's record of one registered collider.
struct ColliderState {
    const Transform* transform = nullptr;  // the collider's own, fixed for its life
    PhysicsBody* body = nullptr;           // where its shape lives (null for wheels); set through SetBody
    Collider* collider = nullptr;
    bool removing = false;  // being taken out; callbacks may be running
    bool isWheel = false;
    bool isController = false;
    bool shapeDirty = true;
    std::vector<const Transform*> path;  // ancestors when placed; compared, never dereferenced
    Vector3 scale = Vector3::One();      // lossy scale the shape was built at
    Rigidbody* owner = nullptr;          // the attached body
    ReceiverCache receivers;             // of the collider's object (next to owner: a stay reads both)
    size_t index = 0;                    // slot in PhysicsWorld::colliders
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0.0f;
    Pose local;  // pose relative to the owner's transform (compound children)
};

/// One object of the simulated world: a body with its compound of colliders, or a standalone
/// static shape, trigger or character controller.
struct PhysicsBody {
    enum class Kind : unsigned char { Static, Rigid, Trigger, Controller };
    // What the step's passes over the bodies and its contacts read comes first, in 128 bytes.
    Kind kind = Kind::Static;
    bool inWorld = false;
    bool dirty = true;
    // Rigid: the component's settings the passes read, kept by its setters, so that a pass reads the
    // body's record and not its component too.
    bool kinematic = false;
    bool hasMovePos = false, hasMoveRot = false;
    // Rigid: its one shape, outside a compound, is on another object than the body's.
    bool soleShapeOffset = false;
    int layer = 0;
    float drag = 0.0f;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Rigid
    Transform* transform = nullptr;             // gameObject's
    std::unique_ptr<btCompoundShape> compound;
    // The collider of a body without a compound: single's, or a rigid body's one shape (kept where
    // those change), so contacts are told their colliders without a walk through the records.
    Collider* sole = nullptr;
    Rigidbody* rigidbody = nullptr;  // Rigid
    size_t index = 0;                // slot in PhysicsWorld::bodies
    btVector3 preVelocity{0, 0, 0};
    btVector3 com{0, 0, 0};  // body frame origin in the transform's unscaled axes
    Pose last;               // transform pose when last synced
    float angularDrag = 0.0f;
    float maxAngularVelocity = 0.0f;
    GameObject* gameObject = nullptr;  // whose transform places it
    ColliderState* single = nullptr;   // Static, Trigger, Controller
    // Static, trigger and controller bodies: placement count, collider centre and scale at the last
    // sync, so a body whose transforms did not move since is not worked out again (0: sync next step).
    uint64_t syncedAt = 0;  // set through SetSyncedAt
    Vector3 syncedCenter;
    Vector3 syncedScale;

    PhysicsWorld* impl = nullptr;
    std::vector<ColliderState*> children;       // Rigid: every collider of the body
    std::vector<ColliderState*> shapeChildren;  // Rigid: those with a shape, in compound order
    std::unique_ptr<btEmptyShape> empty;
    Vector3 movePos;
    Quaternion moveRot;
    ReceiverCache receivers;  // Rigid: of the body's object

    // Moves whenever a rigid body of any room turns kinematic or dynamic.
    static inline uint64_t kinematicFlips = 0;

    btRigidBody* Rb() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
    bool IsTrigger() const { return kind == Kind::Trigger; }
    /// Takes the component's settings the passes read.
    void MirrorSettings()
    {
        const bool was = kinematic;
        kinematic = rigidbody->GetIsKinematic();
        if (kinematic != was) ++kinematicFlips;
        drag = rigidbody->GetDrag();
        angularDrag = rigidbody->GetAngularDrag();
        maxAngularVelocity = rigidbody->GetMaxAngularVelocity();
    }
    Rigidbody* Attached() const
    {
        if (kind == Kind::Rigid) return rigidbody;
        return single ? single->owner : nullptr;
    }
    Collider* ColliderAt(int index) const
    {
        if (kind != Kind::Rigid) return single ? single->collider : nullptr;
        if (shapeChildren.empty()) return nullptr;
        if (!compound) return shapeChildren[0]->collider;
        if (index < 0 || size_t(index) >= shapeChildren.size()) return nullptr;
        return shapeChildren[size_t(index)]->collider;
    }

    // Body access for Rigidbody and the wheels (the body must be in the simulation).
    /// Linear velocity.
    Vector3 Velocity() const;
    /// Sets the linear velocity (frozen axes stay still; kinematic bodies ignore it).
    void SetVelocity(Vector3 velocity);
    /// Angular velocity, radians per second.
    Vector3 AngularVelocity() const;
    /// Sets the angular velocity (frozen axes stay still; kinematic bodies ignore it).
    void SetAngularVelocity(Vector3 velocity);
    /// A force through the centre of mass, in one of the force modes; wakes the body.
    void AddForce(Vector3 force, ForceMode mode);
    /// With `wake` false a sleeping body stays asleep and an awake one keeps counting towards sleep:
    /// for the steady forces of suspensions and anti-roll bars.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode, bool wake = true);
    /// AddForceAtPosition(force, position, ForceMode::Force, false) for the wheels inside the step, which
    /// the step's own refresh left with nothing to place or rebuild.
    void AddSteadyForceInStep(Vector3 force, Vector3 position);
    /// A torque about world axes, in one of the force modes; wakes the body.
    void AddTorque(Vector3 torque, ForceMode mode);
    /// Velocity of the body's material at a world point.
    Vector3 PointVelocity(Vector3 worldPoint) const;
    /// The centre of mass in world space.
    Vector3 WorldCenterOfMass() const;
    /// The centre of mass in the transform's local space (as used now).
    Vector3 LocalCenterOfMass() const;
    /// Puts the body to sleep (velocities cleared) or wakes it.
    void SetSleeping(bool sleeping);
    /// True while the body sleeps.
    bool Sleeping() const;
    /// Where a kinematic body is to be at the next step (either part may be null).
    void SetMoveTarget(const Vector3* position, const Quaternion* rotation);
    /// Mass felt by an impulse along `direction` at `worldPoint` (linear and rotational).
    float EffectiveMass(Vector3 worldPoint, Vector3 direction) const;
    /// Refreshes drag, gravity, sleep thresholds and similar light settings from the component.
    void RefreshSettings();
};

namespace physics_detail {

struct PointRecord {
    Vector3 point;
    Vector3 normal;  // from the pair's b towards its a
    float separation = 0.0f;
    float impulse = 0.0f;
};

/// Two colliders in touch, tracked across steps so enter, stay and exit can be told apart.
struct ContactPair {
    // What the delivery reads of every pair every step comes first, in 40 bytes.
    // Weak, so a side freed inside a callback reads as null instead of dangling; a side whose destroy
    // is pending still reads, since its exits are yet to be delivered.
    Ref<Collider> a;
    Ref<Collider> b;
    uint64_t lastStep = 0;
    bool trigger = false;
    bool dead = false;
    bool isNew = true;
    bool entered[2] = {false, false};
    // Set while relativeVelocity and points of this step are still to be read from the world
    // (PhysicsWorld::TakeDetails): only a delivery with receivers reads them.
    bool detailsPending = false;
    // PhysicsWorld::StaySilence() when no side that heard the enter was found to hear stays (0: never):
    // while it still reads the same, a stay is over without a look at either side.
    uint32_t silentAt = 0;
    // Next: what collecting the step's contacts writes.
    Vector3 relativeVelocity;  // of b relative to a
    std::vector<PointRecord> points;
    // While a side's enter is being delivered: its receivers, and how many have heard it so far.
    std::vector<Ref<Behaviour>>* entering[2] = {nullptr, nullptr};
    size_t enteredCount[2] = {0, 0};

    Collider* A() const { return a.GetUntilFreed(); }
    Collider* B() const { return b.GetUntilFreed(); }
};

}  // namespace physics_detail
using physics_detail::ContactPair;
using physics_detail::PointRecord;

/// Has box-box pairs with a trigger in them tested for overlap only.
void UseTriggerOverlapTests(btCollisionDispatcher& dispatcher);

/// The world object a Bullet collision object stands for.
inline PhysicsBody* BodyOf(const btCollisionObject* o)
{
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

enum class ContactEvent { Enter, Stay, Exit };

/// The simulated world of one PhysicsSystem: Bullet's objects, the records of every registered
/// collider and body, the layer rules, the contacts being tracked, and the queries.
struct PhysicsWorld {
    static constexpr float kMinExtent = 1e-4f;   // shapes thinner than this take no part
    static constexpr float kLongCast = 2000.0f;  // casts longer than this are refined near their hit
    static constexpr float kFarCast = 1.0e6f;    // stands in for an endless cast
    static constexpr float kHullMargin = 0.01f;
    static constexpr float kDefaultMargin = 0.04f;
    static constexpr size_t kMaxPointsPerPair = 16;

    struct Filter : btOverlapFilterCallback {
        PhysicsWorld* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
        {
            PhysicsBody* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
            PhysicsBody* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
            if (!a || !b) return false;
            return impl->ShouldInteract(a, b);
        }
    };
    struct Dispatcher : btCollisionDispatcher {
        explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
        // The broadphase filter already decided which pairs exist (every change of the rules puts the
        // objects concerned back into the world); here only sleeping pairs are left alone.
        bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override
        {
            if (!o0->isActive() && !o1->isActive()) return false;
            return o0->checkCollideWith(o1) && o1->checkCollideWith(o0);
        }
    };

    /// Only bodies the simulation moves get new bounding boxes in a step: static and kinematic objects
    /// are moved by the sync alone, which updates their boxes itself (scenery then costs nothing).
    struct World : btDiscreteDynamicsWorld {
        World(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
            : btDiscreteDynamicsWorld(d, b, s, c)
        {
            // Ours takes the place of the island manager the library made, and is freed as it frees its own.
            m_islandManager->~btSimulationIslandManager();
            btAlignedFree(m_islandManager);
            auto* islands = new (btAlignedAlloc(sizeof(Islands), 16)) Islands();
            islands->world = this;
            m_islandManager = islands;
        }
        const PhysicsWorld* room = nullptr;  // whose filter the pair cache asks
        // The objects the simulation moves, in the world's order (the order their boxes are renewed
        // in), with their places in it; listed again after any object came or went, so scenery is not
        // walked every step.
        btAlignedObjectArray<btCollisionObject*> simulated;
        btAlignedObjectArray<int> simulatedAt;
        bool simulatedStale = true;
        // Whether the island passes left every object that is not simulated as they leave it each step.
        bool islandsSettled = false;
        void updateAabbs() override
        {
            if (simulatedStale) {
                simulated.clear();
                simulatedAt.clear();
                for (int i = 0; i < m_collisionObjects.size(); ++i)
                    if (!m_collisionObjects[i]->isStaticOrKinematicObject()) {
                        simulated.push_back(m_collisionObjects[i]);
                        simulatedAt.push_back(i);
                    }
                simulatedStale = false;
                islandsSettled = false;
            }
            for (int i = 0; i < simulated.size(); ++i) {
                btCollisionObject* o = simulated[i];
                // As updateSingleAabb, with the broadphase's search for new pairs walked by the engine.
                if (m_forceUpdateAllAabbs || o->isActive())
                    RenewBox(*this, *static_cast<RenewingBroadphase*>(m_broadphasePairCache), o, room);
            }
        }
        // The kinematic rigid bodies, in the world's order, listed again after any object came or
        // went (a body's flags are set before it joins the world and never changed in it): the step
        // saves their poses without walking the scenery.
        btAlignedObjectArray<btRigidBody*> kinematic;
        bool kinematicStale = true;
        /// A kinematic body's last turn: the bases it went from and to, the step, and the angular
        /// velocity the library worked out of them, which depends on nothing else.
        struct Turn {
            btMatrix3x3 from = btMatrix3x3::getIdentity();
            btMatrix3x3 to = btMatrix3x3::getIdentity();
            btVector3 angular{0, 0, 0};
            btScalar step = 0;
            bool known = false;
        };
        std::vector<Turn> turns;  // beside `kinematic`
        static inline bool reuseTurns = true;
        static inline uint64_t turnsReused = 0;
        static bool SameBasis(const btMatrix3x3& a, const btMatrix3x3& b)
        {
            for (int r = 0; r < 3; ++r)
                if (std::memcmp(a[r].m_floats, b[r].m_floats, 3 * sizeof(btScalar)) != 0) return false;
            return true;
        }
        void saveKinematicState(btScalar timeStep) override
        {
            if (kinematicStale) {
                kinematic.clear();
                for (int i = 0; i < m_collisionObjects.size(); ++i)
                    if (btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
                        body && body->isKinematicObject())
                        kinematic.push_back(body);
                turns.assign(size_t(kinematic.size()), Turn{});
                kinematicStale = false;
            }
            for (int i = 0; i < kinematic.size(); ++i) {
                btRigidBody* body = kinematic[i];
                if (body->getActivationState() == ISLAND_SLEEPING) continue;
                // The room makes its bodies without motion states (RebuildRigid), so the library saves
                // from the body's own poses, as below does.
                if (!reuseTurns || timeStep == btScalar(0)) {
                    body->saveKinematicState(timeStep);
                    continue;
                }
                // A body that turns as it did last time (most often not at all, along a straight) has
                // the angular velocity it had: only the linear one is worked out, as the library does.
                const btTransform& from = body->getInterpolationWorldTransform();
                const btTransform& to = body->getWorldTransform();
                Turn& turn = turns[size_t(i)];
                if (turn.known && std::memcmp(&turn.step, &timeStep, sizeof timeStep) == 0 &&
                    SameBasis(turn.from, from.getBasis()) && SameBasis(turn.to, to.getBasis())) {
                    const btVector3 linear = (to.getOrigin() - from.getOrigin()) / timeStep;
                    body->setLinearVelocity(linear);
                    body->setAngularVelocity(turn.angular);
                    body->setInterpolationLinearVelocity(linear);
                    body->setInterpolationAngularVelocity(turn.angular);
                    body->setInterpolationWorldTransform(to);
                    ++turnsReused;
                    continue;
                }
                turn.from = from.getBasis();
                turn.to = to.getBasis();
                turn.step = timeStep;
                body->saveKinematicState(timeStep);
                turn.angular = body->getAngularVelocity();
                turn.known = true;
            }
        }
        // The library predicts every moving body's next pose to look for fast motion, and uses the
        // prediction only for a body with a motion threshold for continuous collision; the others just
        // have their hit fraction reset.
        void createPredictiveContacts(btScalar timeStep) override
        {
            releasePredictiveContacts();
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
                if (m_nonStaticRigidBodies[i]->getCcdMotionThreshold() != btScalar(0))
                    createPredictiveContactsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
                else
                    m_nonStaticRigidBodies[i]->setHitFraction(btScalar(1));
            }
        }
        /// The island passes of a step as the library's, over the simulated objects alone. Every other
        /// object leaves each step's passes on island -1, companion -2 and a whole hit fraction, which
        /// nothing else changes: once a whole pass has set them (after objects came or went) they stay.
        struct Islands : btSimulationIslandManager {
            World* world = nullptr;
            void updateActivationState(btCollisionWorld* w, btDispatcher* dispatcher) override
            {
                if (!world->islandsSettled) {
                    btSimulationIslandManager::updateActivationState(w, dispatcher);
                    return;
                }
                const btAlignedObjectArray<btCollisionObject*>& moving = world->simulated;
                for (int k = 0; k < moving.size(); ++k) {
                    moving[k]->setIslandTag(k);
                    moving[k]->setCompanionId(-1);
                    moving[k]->setHitFraction(btScalar(1));
                }
                initUnionFind(moving.size());
                findUnions(dispatcher, w);
            }
            void storeIslandActivationState(btCollisionWorld* w) override
            {
                if (!world->islandsSettled) {
                    btSimulationIslandManager::storeIslandActivationState(w);
                    world->islandsSettled = true;
                    return;
                }
                const btAlignedObjectArray<btCollisionObject*>& moving = world->simulated;
                for (int k = 0; k < moving.size(); ++k) {
                    moving[k]->setIslandTag(getUnionFind().find(k));
                    getUnionFind().getElement(k).m_sz = world->simulatedAt[k];
                    moving[k]->setCompanionId(-1);
                }
            }
        };
    };

    PhysicsSystem* owner = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<RenewingBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<World> world;
    Filter filter;
    btVector3 gravity{0, btScalar(-9.81), 0};
    std::array<uint32_t, 32> matrix;  // bit j of matrix[i]: layers i and j touch
    std::array<std::string, 32> layerNames;
    std::vector<std::pair<const Collider*, const Collider*>> ignoredPairs;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<ColliderWatch> watches;  // one per collider, in the same slots
    // The rigid bodies among `bodies`, in their order: listed again after a body came or went.
    std::vector<PhysicsBody*> rigidBodies;
    bool rigidStale = true;
    // How many rigid bodies each object carries: a collider's search for its owner asks an object for
    // its Rigidbody only where this counts one.
    std::unordered_map<const GameObject*, int> rigidObjects;
    std::vector<PhysicsBody*> dirtyBodies;
    uint64_t bodyEpoch = 0;  // moves whenever a body is made or freed
    // The triggers and the dynamic bodies (those a kinematic body's box can make pairs with), with the
    // body epoch and kinematic flips they were listed at.
    mutable std::vector<PhysicsBody*> openBodies;
    mutable uint64_t openEpoch = ~uint64_t(0);
    mutable uint64_t openFlips = 0;
    mutable OpenLeaves openLeaves;        // kept by RenewBox
    mutable RestingLeaves restingLeaves;  // kept by RenewBox
    // Filled by the full refresh for its push: bodies other than rigid that may need a sync, with the
    // body epoch and placement count they were listed at.
    std::vector<PhysicsBody*> pushSingles;
    uint64_t pushEpoch = 0;
    uint64_t pushSinglesAt = 0;
    uint64_t pushedLayers = 0;                 // LayerStamp::Now() at the last push
    std::vector<ColliderState*> pendingPlace;  // colliders whose body may have changed
    // The wheels among the colliders, worked out again after any collider came or went.
    std::vector<ColliderState*> wheelStates;
    bool wheelsStale = true;
    /// Leaves of the broadphase whose boxes touch `lo`..`hi`, in the order a ray's walk meets them.
    struct RayCandidates {
        btVector3 lo{0, 0, 0}, hi{0, 0, 0};
        uint64_t version = 0;  // treeVersion when gathered
        std::vector<const btDbvtNode*> leaves;
    };
    /// A body's wheels this step: how many, and the leaves near all their rays, gathered once.
    struct WheelGroup {
        Rigidbody* body = nullptr;
        int count = 0;
        RayCandidates near;
    };
    std::vector<WheelGroup> wheelGroups;  // scratch of SimulateWheels; the first wheelGroupCount are this step's
    size_t wheelGroupCount = 0;
    std::vector<WheelCollider*> wheelsNow;  // scratch of SimulateWheels
    // Moves whenever a box or member of the broadphase changes: gathered candidates are then stale.
    uint64_t treeVersion = 1;
    // Moves whenever an object joins or leaves the broadphase.
    uint64_t membersVersion = 1;
    // While set (a wheel casting its ray), rays inside its box test its leaves instead of walking the tree.
    const RayCandidates* rayCandidates = nullptr;
    // Built when many rays meet the world (traffic), kept while no object joins or leaves it: the leaves
    // by cells of the ground plan.
    mutable std::shared_ptr<RayIndex> rayIndex;
    uint64_t step = 0;
    std::vector<std::unique_ptr<ContactPair>> pairs;  // in the order they began: the delivery order
    PairIndex<ContactPair> livePairs;                 // every pair not yet dead
    uint64_t deliveryStamp = 0;                       // one per batch of callbacks; receiver lists are kept for a batch
    // Moves whenever what SideHearsStay reads may change other than through a component added or freed:
    // a collider's record, its attached body, a body's record or a kept receiver list.
    uint64_t sidesVersion = 1;
    // Moves whenever sidesVersion or ChangeStamp (components, hierarchy, activity) moved since last read.
    uint32_t silence = 1;
    uint64_t silenceStamp = ~uint64_t(0);
    uint64_t silenceSides = 0;
    static inline bool rememberSilence = true;
    static inline uint64_t silentStaysSkipped = 0;
    /// A pair of two bodies without compounds whose velocity and points this step are read only when
    /// a delivery needs them: before any callback runs, when nothing could have changed them yet.
    /// The colliders are the bodies' sole ones, which nothing changes before the details are read.
    struct PendingDetails {
        ContactPair* pair;
        const btPersistentManifold* manifold;
        const PhysicsBody* body[2];
        bool swap;
        bool points;
    };
    std::vector<PendingDetails> pendingDetails;  // this step's, in the order they were collected
    // Which component types take callbacks, and which of those have stay callbacks of their own.
    struct ReceiverType {
        const TypeInfo* type = nullptr;
        bool takes = false;
        bool triggerStay = false;
        bool collisionStay = false;
    };
    std::vector<ReceiverType> receiverTypes;
    // Whether a dynamic type of component is a collider, a rigid body or neither, by its type record:
    // a scene's unload tells the room of every component freed, most of them neither.
    enum class RoomKind : unsigned char { Neither, Collider, Rigidbody };
    std::unordered_map<const std::type_info*, RoomKind> roomKinds;
    int delivering = 0;
    bool pairsNeedCompaction = false;
    // Receiver lists lent to deliveries (callbacks may start nested ones), kept to spare allocations.
    std::vector<std::unique_ptr<std::vector<Ref<Behaviour>>>> spareReceiverLists;

    explicit PhysicsWorld(PhysicsSystem* o);
    ~PhysicsWorld();

    // ---- rules
    bool LayersTouch(int a, int b) const;
    bool Ignored(const Collider* a, const Collider* b) const;
    bool BodiesIgnored(const PhysicsBody* a, const PhysicsBody* b) const;
    static bool IsMover(const PhysicsBody* b);
    static bool IsDynamic(const PhysicsBody* b)
    {
        // The body's copy of the component's flag, kept by its setter.
        return b->kind == PhysicsBody::Kind::Rigid && !b->kinematic;
    }
    static bool DetectsCollisions(const PhysicsBody* b);
    /// Whether two objects of the world may touch at all.
    bool ShouldInteract(const PhysicsBody* a, const PhysicsBody* b) const;
    /// ShouldInteract's first tests, on the two records alone: true turns the pair away (the same
    /// object, one out of the world, or neither side a trigger or dynamic, as two cars or a car and
    /// the road).
    static bool RefusedOnSight(const PhysicsBody* a, const PhysicsBody* b)
    {
        if (a == b || !a->inWorld || !b->inWorld) return true;
        return !a->IsTrigger() && !b->IsTrigger() && !IsDynamic(a) && !IsDynamic(b);
    }

    // ---- shapes
    void BuildShape(ColliderState& s);
    /// World pose of a collider's shape: its transform moved to the scaled centre.
    static Pose ShapePose(const ColliderState& s);
    static void RecordPath(ColliderState& s);
    static bool PathValid(const ColliderState& s);

    // ---- bodies
    PhysicsBody* NewBody(PhysicsBody::Kind kind, GameObject* go);
    void MarkDirty(PhysicsBody* b);
    void RemoveFromWorld(PhysicsBody& b);
    void AddToWorld(PhysicsBody& b);
    void ReAdd(PhysicsBody& b);
    void DestroyBody(PhysicsBody* b);
    static void TakeScale(ColliderState& s);
    void Rebuild(PhysicsBody& b);
    void RebuildSingle(PhysicsBody& b);
    void RebuildRigid(PhysicsBody& b);
    /// The light settings of a body that need no rebuild.
    void ApplySettings(PhysicsBody& b);

    // ---- placement
    Rigidbody* FindOwner(const Collider* c) const;
    void Detach(ColliderState& s);
    void Place(ColliderState& s);
    void MarkShapeDirty(ColliderState& s);
    /// Structure first (ownership, shapes, rebuilds); with `full`, also validates hierarchy and scale
    /// and pushes the transforms into the world.
    void Refresh(bool full);

    // ---- sync
    void Push();
    void PushSingle(PhysicsBody& b);
    /// True when a static, trigger or controller body is known unmoved since its last sync without a
    /// walk up its hierarchy; false means "look". It is known when the full refresh found it still,
    /// nothing anywhere was placed since, and its sync came no earlier than the look before that. A
    /// new centre or scale rebuilds the body, which clears syncedAt.
    bool StillSinceSync(const PhysicsBody& b) const
    {
        const ColliderWatch& w = watches[b.single->index];
        return b.syncedAt != 0 && w.stillAt == Transform::PlacementCount() && b.syncedAt >= w.checkedAt;
    }
    /// Puts a collider's shape in `b` (or nowhere), keeping its watch.
    void SetBody(ColliderState& s, PhysicsBody* b)
    {
        s.body = b;
        ColliderWatch& w = watches[s.index];
        w.single = b && b->kind != PhysicsBody::Kind::Rigid ? b : nullptr;
        w.singleSyncedAt = w.single ? b->syncedAt : 0;
    }
    /// Sets a body's sync count, keeping its collider's watch.
    void SetSyncedAt(PhysicsBody& b, uint64_t at)
    {
        b.syncedAt = at;
        if (b.single && b.single->body == &b) watches[b.single->index].singleSyncedAt = at;
    }
    void PushRigid(PhysicsBody& b);
    /// Renews an object's broadphase box.
    void UpdateBox(btCollisionObject* o)
    {
        ++treeVersion;
        RenewBox(*world, *broadphase, o, this);
    }
    const std::vector<PhysicsBody*>& RigidBodies();
    /// The bodies that are triggers or dynamic, in the order of `bodies`; some may be out of the world.
    const std::vector<PhysicsBody*>& OpenBodies() const
    {
        if (openEpoch != bodyEpoch || openFlips != PhysicsBody::kinematicFlips) {
            openBodies.clear();
            for (const auto& b : bodies)
                if (b->IsTrigger() || IsDynamic(b.get())) openBodies.push_back(b.get());
            openEpoch = bodyEpoch;
            openFlips = PhysicsBody::kinematicFlips;
        }
        return openBodies;
    }
    void PreStep(float dt);
    void Pull();
    void SimulateWheels(float dt);

    // ---- contacts
    ContactPair* FindOrAddPair(Collider* a, Collider* b, bool trigger);
    void KillPair(ContactPair& p);
    void CompactPairs();
    btVector3 VelocityOf(const Collider* c) const;
    /// As VelocityOf(c) for a collider of `b`.
    btVector3 VelocityOf(const PhysicsBody* b, const Collider* c) const;
    void CollectContacts();
    /// Reads every pending pair's velocity and points, as CollectContacts would have at once.
    void TakeDetails();
    /// Appends a manifold's points to a pair, as seen from the pair's a.
    static void AddPoints(ContactPair& p, const btPersistentManifold& m, bool swap);
    void DeliverContacts();
    static Rigidbody* AttachedOf(const Collider* c);
    bool IsReceiver(Component* c);
    /// The record of a receiving component's type (stay callbacks worked out once per type).
    ReceiverType ReceiverTypeOf(Component* c);
    /// False when no receiver on `self`'s side has a stay callback of its own, as far as the side's
    /// kept lists tell; true when one does or the lists are to be worked out again.
    bool SideHearsStay(Collider* self, bool trigger) const;
    /// A count that stays the same while no side's answer from SideHearsStay can have changed; never 0.
    uint32_t StaySilence();
    void AddReceivers(GameObject* go, ReceiverCache* cache, std::vector<Ref<Behaviour>>& out);
    void CollectReceivers(Collider* self, std::vector<Ref<Behaviour>>& out);
    Collision MakeCollision(const ContactPair& p, int side, Collider* self, Collider* other, bool withPoints);
    void EndDelivery();
    /// Delivers one event of a pair to both sides. A side only hears stays and an exit after it heard
    /// the enter, so counts kept by the game stay balanced whatever the callbacks do.
    void Deliver(ContactPair& p, ContactEvent e);
    /// Ends every contact of `c` now, delivering the exits.
    void EndContactsOf(Collider* c);

    // ---- queries
    struct QueryContext {
        const PhysicsWorld* impl = nullptr;
        int layerMask = Physics::AllLayers;
        bool hitTriggers = true;
        const Rigidbody* ignoreBody = nullptr;
        const GameObject* ignoreObject = nullptr;
        int matrixLayer = -1;
        const Collider* only = nullptr;
        const btCollisionObject* self = nullptr;  // the query's own object (overlap tests)

        bool BodyPasses(const btCollisionObject* o) const
        {
            if (o == self) return false;
            PhysicsBody* b = BodyOf(o);
            if (!b || !b->inWorld) return false;
            if (ignoreBody && b->Attached() == ignoreBody) return false;
            return true;
        }

        Collider* Accept(const btCollisionObject* o, int child) const
        {
            PhysicsBody* b = BodyOf(o);
            if (!b) return nullptr;
            Collider* c = b->ColliderAt(child);
            if (!c) return nullptr;
            if (only && c != only) return nullptr;
            if (c->IsTrigger() && !hitTriggers) return nullptr;
            const GameObject* go = c->GetGameObject();
            if (ignoreObject && go == ignoreObject) return nullptr;
            int layer = go->GetLayer();
            if (!((uint32_t(layerMask) >> layer) & 1u)) return nullptr;
            if (matrixLayer >= 0 && !impl->LayersTouch(matrixLayer, layer)) return nullptr;
            return c;
        }
    };
    QueryContext MakeContext(const PhysicsQueryFilter& f) const;
    /// Where rays end up: the closest hit, or every collider hit.
    struct RaySink {
        bool all = false;
        btScalar limit = 0;  // hits beyond this are of no interest
        Collider* best = nullptr;
        btScalar bestT = 0;
        btVector3 bestNormal{0, 0, 0};
        struct Entry {
            Collider* collider;
            btScalar t;
            btVector3 normal;
        };
        std::vector<Entry> hits;

        void Add(Collider* c, btScalar t, const btVector3& n)
        {
            if (t > limit) return;
            if (!all) {
                best = c;
                bestT = t;
                bestNormal = n;
                limit = t;
                return;
            }
            for (auto& e : hits)
                if (e.collider == c) {
                    if (t < e.t) e = {c, t, n};
                    return;
                }
            hits.push_back({c, t, n});
        }
    };
    /// A ray against one shape placed at `world`; compounds test each child the query accepts.
    void RayShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& world, int child,
                  const QueryContext& q, const btVector3& from, const btVector3& dir, RaySink& sink) const;
    /// Walks the broadphase along the ray and tests each candidate exactly.
    void WalkRay(Vector3 origin, Vector3 unitDir, float length, const QueryContext& q, RaySink& sink) const;
    /// The unit direction and length a cast of `dir` up to `maxDistance` walks; false for no cast.
    static bool CastOf(Vector3 dir, float maxDistance, Vector3& unitDir, float& length);
    /// The box that holds a ray's segment with room for rounding: a leaf outside it is never hit.
    static void SegmentBox(const btVector3& from, const btVector3& dir, btScalar length, btVector3& lo, btVector3& hi)
    {
        // Wider than rounding can reach: a box the segment's box misses fails the slab test too.
        const btVector3 to = from + dir * length;
        const btVector3 reach = from.absolute() + to.absolute();
        const btScalar slack = btScalar(0.01) + btScalar(1e-5) * reach[reach.maxAxis()];
        lo = from;
        hi = from;
        lo.setMin(to);
        hi.setMax(to);
        lo -= btVector3(slack, slack, slack);
        hi += btVector3(slack, slack, slack);
    }
    /// Lists the broadphase leaves touching `c.lo`..`c.hi` into `c`.
    void GatherRayCandidates(RayCandidates& c) const;
    static void FillHit(RaycastHit& hit, Collider* c, Vector3 point, Vector3 normal, float distance,
                        const PhysicsWorld& impl);
    bool CastRay(Vector3 origin, Vector3 dir, float maxDistance, const QueryContext& q, RaycastHit* out);
    btTransform QueryPose(Vector3 pos) const;
    static std::unique_ptr<btConvexShape> MakeQueryShape(const PhysicsQueryShape& s);
};

}  // namespace engine
