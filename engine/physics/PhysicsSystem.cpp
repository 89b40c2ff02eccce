#include "engine/physics/PhysicsSystem.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <LinearMath/btTransformUtil.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

PhysicsSystem* PhysicsSystem::current_ = nullptr;

namespace {

constexpr float kMinExtent = 1e-4f;     // shapes thinner than this take no part
constexpr float kLongCast = 2000.0f;    // casts longer than this are refined near their hit
constexpr float kFarCast = 1.0e6f;      // stands in for an endless cast
constexpr float kHullMargin = 0.01f;
constexpr float kDefaultMargin = 0.04f;
constexpr size_t kMaxPointsPerPair = 16;

btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(float(v.x()), float(v.y()), float(v.z())); }
btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(float(q.x()), float(q.y()), float(q.z()), float(q.w())); }

struct Pose {
    Vector3 pos;
    Quaternion rot;
};

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Same(const Pose& a, const Pose& b) { return Same(a.pos, b.pos) && Same(a.rot, b.rot); }

btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rot), ToBt(p.pos)); }

Pose TransformPose(const Transform* t) { return {t->GetPosition(), t->GetRotation()}; }

Vector3 Abs(Vector3 v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

}  // namespace

// ------------------------------------------------------------------------------------------ records

namespace physics_detail {
struct ContactPair;
struct PointRecord;
}  // namespace physics_detail
using physics_detail::ContactPair;
using physics_detail::PointRecord;

/// The behaviours on one object that take contact callbacks, worked out once per batch of callbacks.
struct ReceiverCache {
    uint64_t stamp = 0;
    std::vector<Ref<Behaviour>> list;
};

/// The simulation's record of one registered collider.
struct ColliderState {
    Collider* collider = nullptr;
    size_t index = 0;                     // slot in Impl::colliders
    bool isWheel = false;
    bool isController = false;
    PhysicsBody* body = nullptr;          // where its shape lives (null for wheels)
    Rigidbody* owner = nullptr;           // the attached body
    std::vector<const Transform*> path;   // ancestors when placed; compared, never dereferenced
    Vector3 scale = Vector3::One();       // lossy scale the shape was built at
    std::unique_ptr<btCollisionShape> shape;
    bool shapeDirty = true;
    bool removing = false;                // being taken out; callbacks may be running
    bool componentGone = false;           // the component was destroyed while being taken out
    float volume = 0.0f;
    Pose local;                           // pose relative to the owner's transform (compound children)
    std::vector<ContactPair*> pairs;      // live contact pairs in which this collider is the first
    ReceiverCache receivers;              // of the collider's object
};

/// One object of the simulated world: a body with its compound of colliders, or a standalone
/// static shape, trigger or character controller.
struct PhysicsBody {
    enum class Kind { Static, Rigid, Trigger, Controller };
    Kind kind = Kind::Static;
    size_t index = 0;                          // slot in Impl::bodies
    PhysicsSystem::Impl* impl = nullptr;
    GameObject* gameObject = nullptr;          // whose transform places it
    Rigidbody* rigidbody = nullptr;            // Rigid
    ColliderState* single = nullptr;           // Static, Trigger, Controller
    std::vector<ColliderState*> children;      // Rigid: every collider of the body
    std::vector<ColliderState*> shapeChildren; // Rigid: those with a shape, in compound order
    std::unique_ptr<btCollisionObject> object; // a btRigidBody for Rigid
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    btVector3 com{0, 0, 0};                    // body frame origin in the transform's unscaled axes
    Pose last;                                 // transform pose when last synced
    int layer = 0;
    bool dirty = true;
    bool inWorld = false;
    bool hasMovePos = false, hasMoveRot = false;
    Vector3 movePos;
    Quaternion moveRot;
    btVector3 preVelocity{0, 0, 0};
    ReceiverCache receivers;                   // Rigid: of the body's object

    btRigidBody* Rb() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
    bool IsTrigger() const { return kind == Kind::Trigger; }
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
    Collider* a = nullptr;
    Collider* b = nullptr;
    ColliderState* stateA = nullptr;  // holds this pair in its list while the pair lives
    bool trigger = false;
    bool dead = false;
    bool isNew = true;
    bool entered[2] = {false, false};
    // While a side's enter is being delivered: its receivers, and how many have heard it so far.
    std::vector<Ref<Behaviour>>* entering[2] = {nullptr, nullptr};
    size_t enteredCount[2] = {0, 0};
    uint64_t lastStep = 0;
    Vector3 relativeVelocity;  // of b relative to a
    std::vector<PointRecord> points;
};

}  // namespace physics_detail

namespace {

PhysicsBody* BodyOf(const btCollisionObject* o) { return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr; }

// Which of the colliders of a hit object was hit: compounds report the child index.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

enum class ContactEvent { Enter, Stay, Exit };

bool TakesContacts(Component* c)
{
    // The room's own components take no contact callbacks; skipping them keeps delivery cheap.
    return dynamic_cast<Behaviour*>(c) && !dynamic_cast<Collider*>(c) && !dynamic_cast<Rigidbody*>(c);
}

}  // namespace

// ------------------------------------------------------------------------------------------ Impl

struct PhysicsSystem::Impl {
    PhysicsSystem* owner = nullptr;

    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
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

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Filter filter;

    btVector3 gravity{0, btScalar(-9.81), 0};
    std::array<uint32_t, 32> matrix;  // bit j of matrix[i]: layers i and j touch
    std::array<std::string, 32> layerNames;
    std::vector<std::pair<const Collider*, const Collider*>> ignoredPairs;

    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<PhysicsBody*> dirtyBodies;
    std::vector<ColliderState*> pendingPlace;  // colliders whose body may have changed
    uint64_t step = 0;

    std::vector<std::unique_ptr<ContactPair>> pairs;
    uint64_t deliveryStamp = 0;  // one per batch of callbacks; receiver lists are kept for a batch
    std::vector<std::pair<const TypeInfo*, bool>> receiverTypes;  // which component types take callbacks
    int delivering = 0;
    bool pairsNeedCompaction = false;
    // Colliders destroyed while callbacks run: their memory may be gone, so they are not touched again.
    std::vector<const Collider*> gone;

    explicit Impl(PhysicsSystem* o) : owner(o)
    {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<Dispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
        world->setGravity(gravity);
        filter.impl = this;
        world->getPairCache()->setOverlapFilterCallback(&filter);
        // Static shapes only get new boxes when they are moved, which the sync does itself.
        world->setForceUpdateAllAabbs(false);
        matrix.fill(0xFFFFFFFFu);
        layerNames[0] = "Default";
        layerNames[2] = "Ignore Raycast";
    }

    ~Impl()
    {
        for (auto& b : bodies) RemoveFromWorld(*b);
        for (auto& s : colliders) s->collider->state_ = nullptr;
        for (auto& b : bodies)
            if (b->rigidbody) b->rigidbody->body_ = nullptr;
        bodies.clear();
        colliders.clear();
        world.reset();
    }

    // ------------------------------------------------------------------ rules

    bool LayersTouch(int a, int b) const { return (matrix[size_t(a & 31)] >> (b & 31)) & 1u; }

    bool Ignored(const Collider* a, const Collider* b) const
    {
        for (auto& p : ignoredPairs)
            if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return true;
        return false;
    }

    bool BodiesIgnored(const PhysicsBody* a, const PhysicsBody* b) const
    {
        auto collidersOf = [](const PhysicsBody* x, std::vector<const Collider*>& out) {
            if (x->kind == PhysicsBody::Kind::Rigid)
                for (auto* s : x->children) out.push_back(s->collider);
            else if (x->single)
                out.push_back(x->single->collider);
        };
        std::vector<const Collider*> ca, cb;
        collidersOf(a, ca);
        collidersOf(b, cb);
        for (auto* x : ca)
            for (auto* y : cb)
                if (Ignored(x, y)) return true;
        return false;
    }

    static bool IsMover(const PhysicsBody* b) { return b->Attached() || b->kind == PhysicsBody::Kind::Controller; }
    static bool IsDynamic(const PhysicsBody* b)
    {
        return b->kind == PhysicsBody::Kind::Rigid && !b->rigidbody->GetIsKinematic();
    }
    static bool DetectsCollisions(const PhysicsBody* b)
    {
        if (b->kind == PhysicsBody::Kind::Rigid) return b->rigidbody->GetDetectCollisions();
        if (b->kind == PhysicsBody::Kind::Controller)
            return static_cast<CharacterController*>(b->single->collider)->GetDetectCollisions();
        return true;
    }

    /// Whether two objects of the world may touch at all.
    bool ShouldInteract(const PhysicsBody* a, const PhysicsBody* b) const
    {
        if (a == b || !a->inWorld || !b->inWorld) return false;
        Rigidbody* ra = a->Attached();
        Rigidbody* rb = b->Attached();
        if (ra && ra == rb) return false;
        if (a->gameObject == b->gameObject) return false;
        if (!LayersTouch(a->layer, b->layer)) return false;
        bool trigger = a->IsTrigger() || b->IsTrigger();
        if (trigger) {
            if (!IsMover(a) && !IsMover(b)) return false;
        } else {
            if (!IsDynamic(a) && !IsDynamic(b)) return false;
            if (!DetectsCollisions(a) || !DetectsCollisions(b)) return false;
        }
        if (!ignoredPairs.empty() && BodiesIgnored(a, b)) return false;
        return true;
    }

    // ------------------------------------------------------------------ shapes

    void BuildShape(ColliderState& s)
    {
        s.shapeDirty = false;
        s.shape.reset();
        s.volume = 0.0f;
        ColliderShape desc = s.collider->Shape();
        Vector3 sc = Abs(s.scale);
        switch (desc.kind) {
        case ColliderShape::Kind::None:
            return;
        case ColliderShape::Kind::Box: {
            Vector3 half = Vector3::Scale(desc.size, sc) * 0.5f;
            float smallest = std::min({half.x, half.y, half.z});
            if (smallest < kMinExtent) return;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
            s.volume = 8.0f * half.x * half.y * half.z;
            s.shape = std::move(box);
            return;
        }
        case ColliderShape::Kind::Sphere: {
            float r = desc.radius * std::max({sc.x, sc.y, sc.z});
            if (r < kMinExtent) return;
            s.volume = 4.18879f * r * r * r;
            s.shape = std::make_unique<btSphereShape>(r);
            return;
        }
        case ColliderShape::Kind::Capsule: {
            int dir = std::clamp(desc.direction, 0, 2);
            float axisScale = dir == 0 ? sc.x : dir == 1 ? sc.y : sc.z;
            float radialScale = dir == 0 ? std::max(sc.y, sc.z) : dir == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y);
            float r = desc.radius * radialScale;
            if (r < kMinExtent) return;
            float h = std::max(desc.height * axisScale, 2.0f * r);
            float cylinder = h - 2.0f * r;
            s.volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
            if (dir == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (dir == 1) s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return;
        }
        case ColliderShape::Kind::Convex: {
            if (!desc.points || desc.points->empty()) return;
            auto hull = std::make_unique<btConvexHullShape>();
            Vector3 lo = Vector3::Scale((*desc.points)[0], s.scale), hi = lo;
            for (const Vector3& p : *desc.points) {
                Vector3 q = Vector3::Scale(p, s.scale);
                lo = Vector3::Min(lo, q);
                hi = Vector3::Max(hi, q);
                hull->addPoint(ToBt(q), false);
            }
            Vector3 ext = hi - lo;
            if (std::max({ext.x, ext.y, ext.z}) < kMinExtent) return;
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(kHullMargin);
            // Faces with planes, for exact ray tests.
            hull->initializePolyhedralFeatures();
            s.volume = std::max(ext.x, kHullMargin) * std::max(ext.y, kHullMargin) * std::max(ext.z, kHullMargin);
            s.shape = std::move(hull);
            return;
        }
        }
    }

    /// World pose of a collider's shape: its transform moved to the scaled centre.
    static Pose ShapePose(const ColliderState& s)
    {
        const Transform* t = s.collider->GetTransform();
        Pose p = TransformPose(t);
        p.pos = p.pos + p.rot * Vector3::Scale(s.scale, s.collider->GetCenter());
        return p;
    }

    static void RecordPath(ColliderState& s)
    {
        s.path.clear();
        for (const Transform* t = s.collider->GetTransform()->GetParent(); t; t = t->GetParent()) s.path.push_back(t);
    }

    static bool PathValid(const ColliderState& s)
    {
        const Transform* t = s.collider->GetTransform()->GetParent();
        for (const Transform* p : s.path) {
            if (t != p) return false;
            t = t->GetParent();
        }
        return t == nullptr;
    }

    // ------------------------------------------------------------------ bodies

    PhysicsBody* NewBody(PhysicsBody::Kind kind, GameObject* go)
    {
        auto b = std::make_unique<PhysicsBody>();
        b->kind = kind;
        b->impl = this;
        b->gameObject = go;
        b->layer = go->GetLayer();
        b->index = bodies.size();
        PhysicsBody* raw = b.get();
        bodies.push_back(std::move(b));
        MarkDirty(raw);
        return raw;
    }

    void MarkDirty(PhysicsBody* b)
    {
        if (b->dirty && std::find(dirtyBodies.begin(), dirtyBodies.end(), b) != dirtyBodies.end()) return;
        b->dirty = true;
        dirtyBodies.push_back(b);
    }

    void RemoveFromWorld(PhysicsBody& b)
    {
        if (!b.inWorld) return;
        if (btRigidBody* rb = b.Rb()) world->removeRigidBody(rb);
        else world->removeCollisionObject(b.object.get());
        b.inWorld = false;
    }

    void AddToWorld(PhysicsBody& b)
    {
        if (b.inWorld || !b.object) return;
        // Our own filter decides what touches what; group and mask let everything through to it.
        int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
        if (btRigidBody* rb = b.Rb()) {
            world->addRigidBody(rb, group, mask);
        } else {
            world->addCollisionObject(b.object.get(), group, mask);
        }
        b.inWorld = true;
    }

    void ReAdd(PhysicsBody& b)
    {
        if (!b.inWorld) return;
        RemoveFromWorld(b);
        AddToWorld(b);
    }

    void DestroyBody(PhysicsBody* b)
    {
        RemoveFromWorld(*b);
        std::erase(dirtyBodies, b);
        for (ColliderState* s : b->children) {
            s->body = nullptr;
        }
        if (b->single) b->single->body = nullptr;
        if (b->rigidbody) b->rigidbody->body_ = nullptr;
        size_t i = b->index;
        b->object.reset();
        b->compound.reset();
        if (i + 1 != bodies.size()) {
            std::swap(bodies[i], bodies.back());
            bodies[i]->index = i;
        }
        bodies.pop_back();
    }

    static void TakeScale(ColliderState& s)
    {
        Vector3 scale = s.collider->GetTransform()->GetLossyScale();
        if (Same(scale, s.scale)) return;
        s.scale = scale;
        s.shapeDirty = true;
    }

    void Rebuild(PhysicsBody& b)
    {
        b.dirty = false;
        if (b.kind == PhysicsBody::Kind::Rigid) RebuildRigid(b);
        else RebuildSingle(b);
    }

    void RebuildSingle(PhysicsBody& b)
    {
        RemoveFromWorld(b);
        b.object.reset();
        ColliderState& s = *b.single;
        TakeScale(s);
        if (s.shapeDirty || !s.shape) BuildShape(s);
        b.gameObject = s.collider->GetGameObject();
        b.layer = b.gameObject->GetLayer();
        if (!s.shape) return;  // nothing to simulate until the geometry is usable
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(s.shape.get());
        obj->setUserPointer(&b);
        int flags = obj->getCollisionFlags();
        bool moving = b.kind == PhysicsBody::Kind::Controller || s.owner;
        flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (b.kind == PhysicsBody::Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        if (moving) obj->setActivationState(DISABLE_DEACTIVATION);
        obj->setFriction(s.collider->GetFriction());
        obj->setRestitution(s.collider->GetBounciness());
        b.last = ShapePose(s);
        obj->setWorldTransform(ToBt(b.last));
        obj->setInterpolationWorldTransform(obj->getWorldTransform());
        b.object = std::move(obj);
        AddToWorld(b);
    }

    void RebuildRigid(PhysicsBody& b)
    {
        Rigidbody* rbc = b.rigidbody;
        btVector3 vel = ToBt(rbc->velocity_), ang = ToBt(rbc->angularVelocity_);
        btVector3 force(0, 0, 0), torque(0, 0, 0);
        if (btRigidBody* old = b.Rb()) {
            vel = old->getLinearVelocity();
            ang = old->getAngularVelocity();
            force = old->getTotalForce();
            torque = old->getTotalTorque();
        }
        RemoveFromWorld(b);
        b.object.reset();
        b.compound.reset();
        b.gameObject = rbc->GetGameObject();
        b.layer = b.gameObject->GetLayer();

        const Transform* t = b.gameObject->GetTransform();
        Pose body = TransformPose(t);
        Quaternion inv = Quaternion::Inverse(body.rot);
        b.shapeChildren.clear();
        float totalVolume = 0.0f;
        Vector3 weighted;
        for (ColliderState* s : b.children) {
            TakeScale(*s);
            if (s->shapeDirty || !s->shape) BuildShape(*s);
            if (!s->shape) continue;
            Pose world = ShapePose(*s);
            s->local.pos = inv * (world.pos - body.pos);
            s->local.rot = (inv * world.rot).Normalized();
            b.shapeChildren.push_back(s);
            totalVolume += s->volume;
            weighted = weighted + s->local.pos * s->volume;
        }
        Vector3 com;
        if (rbc->centerOfMassSet_) com = Vector3::Scale(t->GetLossyScale(), rbc->centerOfMass_);
        else if (totalVolume > 0.0f) com = weighted / totalVolume;
        b.com = ToBt(com);

        btCollisionShape* shape = nullptr;
        if (b.shapeChildren.size() == 1 && Same(b.shapeChildren[0]->local.pos - com, Vector3::Zero()) &&
            Same(b.shapeChildren[0]->local.rot, Quaternion::Identity())) {
            shape = b.shapeChildren[0]->shape.get();
        } else if (!b.shapeChildren.empty()) {
            b.compound = std::make_unique<btCompoundShape>(true, int(b.shapeChildren.size()));
            for (ColliderState* s : b.shapeChildren) {
                Pose childPose{s->local.pos - com, s->local.rot};
                b.compound->addChildShape(ToBt(childPose), s->shape.get());
            }
            shape = b.compound.get();
        } else {
            if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
            shape = b.empty.get();
        }

        bool kinematic = rbc->GetIsKinematic();
        btScalar mass = kinematic ? btScalar(0) : btScalar(rbc->GetMass());
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            if (shape == b.empty.get()) {
                // A body without colliders still turns: give it the inertia of a small sphere.
                btScalar i = mass * btScalar(0.1);
                inertia = btVector3(i, i, i);
            } else {
                shape->calculateLocalInertia(mass, inertia);
            }
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto rb = std::make_unique<btRigidBody>(info);
        rb->setUserPointer(&b);
        rb->setWorldTransform(btTransform(ToBt(body.rot), ToBt(body.pos + body.rot * com)));
        rb->setInterpolationWorldTransform(rb->getWorldTransform());
        b.last = body;
        int flags = rb->getCollisionFlags();
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->setCollisionFlags(flags);
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (!b.shapeChildren.empty()) {
            rb->setFriction(b.shapeChildren[0]->collider->GetFriction());
            rb->setRestitution(b.shapeChildren[0]->collider->GetBounciness());
        }
        b.object = std::move(rb);
        ApplySettings(b);
        btRigidBody* body2 = b.Rb();
        if (!kinematic) {
            body2->setLinearVelocity(vel * body2->getLinearFactor());
            body2->setAngularVelocity(ang * body2->getAngularFactor());
            // Forces added since the last step still act in the next one.
            body2->applyCentralForce(force);
            body2->applyTorque(torque);
        }
        // A rebuilt body starts awake: what it rests on or how it is shaped may have changed.
        AddToWorld(b);
    }

    /// The light settings of a body that need no rebuild.
    void ApplySettings(PhysicsBody& b)
    {
        btRigidBody* rb = b.Rb();
        if (!rb) return;
        Rigidbody* c = b.rigidbody;
        rb->setDamping(0, 0);  // drag is applied by the sync, in the engine's own form
        rb->setGravity(c->GetUseGravity() ? gravity : btVector3(0, 0, 0));
        RigidbodyConstraints k = c->GetConstraints();
        auto free = [&](RigidbodyConstraints f) { return HasAny(k, f) ? btScalar(0) : btScalar(1); };
        rb->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                      free(RigidbodyConstraints::FreezePositionZ)));
        rb->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                       free(RigidbodyConstraints::FreezeRotationZ)));
        rb->setLinearVelocity(rb->getLinearVelocity() * rb->getLinearFactor());
        rb->setAngularVelocity(rb->getAngularVelocity() * rb->getAngularFactor());
        float threshold = std::sqrt(2.0f * std::max(0.0f, c->GetSleepThreshold()));
        rb->setSleepingThresholds(threshold, threshold);
        if (c->GetIsKinematic()) {
            rb->setActivationState(DISABLE_DEACTIVATION);
        } else if (rb->getActivationState() == DISABLE_DEACTIVATION) {
            rb->forceActivationState(ACTIVE_TAG);
        }
        if (c->GetCollisionDetectionMode() != CollisionDetectionMode::Discrete && rb->getCollisionShape()) {
            btVector3 lo, hi;
            rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = hi - lo;
            btScalar smallest = std::min({ext.x(), ext.y(), ext.z()});
            rb->setCcdMotionThreshold(smallest * btScalar(0.5));
            rb->setCcdSweptSphereRadius(smallest * btScalar(0.4));
        } else {
            rb->setCcdMotionThreshold(0);
        }
    }

    // ------------------------------------------------------------------ placement

    static Rigidbody* FindOwner(const Collider* c)
    {
        for (Transform* t = c->GetTransform(); t; t = t->GetParent())
            if (auto* rb = t->GetGameObject()->GetComponent<Rigidbody>(); rb && rb->body_) return rb;
        return nullptr;
    }

    void Detach(ColliderState& s)
    {
        PhysicsBody* b = s.body;
        if (!b) return;
        s.body = nullptr;
        if (b->kind == PhysicsBody::Kind::Rigid) {
            std::erase(b->children, &s);
            // The compound still points at the shape; swap in an empty one until the rebuild.
            if (btCollisionObject* o = b->object.get()) {
                if (!b->empty) b->empty = std::make_unique<btEmptyShape>();
                if (b->compound || o->getCollisionShape() == s.shape.get()) {
                    bool was = b->inWorld;
                    RemoveFromWorld(*b);
                    o->setCollisionShape(b->empty.get());
                    b->compound.reset();
                    b->shapeChildren.clear();
                    if (was) AddToWorld(*b);
                }
            }
            MarkDirty(b);
        } else {
            b->single = nullptr;
            DestroyBody(b);
        }
    }

    void Place(ColliderState& s)
    {
        Collider* c = s.collider;
        Rigidbody* ownerRb = FindOwner(c);
        RecordPath(s);
        Vector3 scale = c->GetTransform()->GetLossyScale();
        if (!Same(scale, s.scale)) {
            s.scale = scale;
            s.shapeDirty = true;
        }
        bool ownerChanged = ownerRb != s.owner;
        s.owner = ownerRb;
        if (s.isWheel) return;
        bool wantChild = !s.isController && !c->IsTrigger() && ownerRb;
        if (wantChild) {
            if (s.body && s.body->kind == PhysicsBody::Kind::Rigid && s.body->rigidbody == ownerRb) {
                if (s.shapeDirty) MarkDirty(s.body);
                return;
            }
            Detach(s);
            PhysicsBody* b = ownerRb->body_;
            s.body = b;
            b->children.push_back(&s);
            MarkDirty(b);
            return;
        }
        PhysicsBody::Kind kind = s.isController ? PhysicsBody::Kind::Controller
                                 : c->IsTrigger() ? PhysicsBody::Kind::Trigger
                                                  : PhysicsBody::Kind::Static;
        if (s.body && s.body->kind == kind && s.body->single == &s) {
            if (ownerChanged || s.shapeDirty) MarkDirty(s.body);
            return;
        }
        Detach(s);
        PhysicsBody* b = NewBody(kind, c->GetGameObject());
        b->single = &s;
        s.body = b;
    }

    void MarkShapeDirty(ColliderState& s)
    {
        s.shapeDirty = true;
        if (s.body) MarkDirty(s.body);
    }

    /// Structure first (ownership, shapes, rebuilds); with `full`, also validates hierarchy and scale
    /// and pushes the transforms into the world.
    void Refresh(bool full)
    {
        while (!pendingPlace.empty()) {
            std::vector<ColliderState*> list;
            list.swap(pendingPlace);
            for (ColliderState* s : list)
                if (!s->removing) Place(*s);
        }
        if (full) {
            for (size_t i = 0; i < colliders.size(); ++i) {
                ColliderState& s = *colliders[i];
                if (s.removing) continue;
                if (!PathValid(s)) {
                    Place(s);
                    // Moved within its body, its place in the compound changes too.
                    if (s.body && s.body->kind == PhysicsBody::Kind::Rigid) MarkDirty(s.body);
                    continue;
                }
                Vector3 scale = s.collider->GetTransform()->GetLossyScale();
                if (!Same(scale, s.scale)) {
                    s.scale = scale;
                    MarkShapeDirty(s);
                }
            }
        }
        while (!dirtyBodies.empty()) {
            std::vector<PhysicsBody*> list;
            list.swap(dirtyBodies);
            for (PhysicsBody* b : list) Rebuild(*b);
        }
        if (full) Push();
    }

    // ------------------------------------------------------------------ sync

    void Push()
    {
        for (size_t i = 0; i < bodies.size(); ++i) {
            PhysicsBody& b = *bodies[i];
            if (!b.inWorld) continue;
            int layer = b.gameObject->GetLayer();
            if (layer != b.layer) {
                b.layer = layer;
                ReAdd(b);
            }
            if (b.kind == PhysicsBody::Kind::Rigid) PushRigid(b);
            else PushSingle(b);
        }
    }

    void PushSingle(PhysicsBody& b)
    {
        Pose p = ShapePose(*b.single);
        if (Same(p, b.last)) return;
        b.last = p;
        b.object->setWorldTransform(ToBt(p));
        b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
        world->updateSingleAabb(b.object.get());
    }

    void PushRigid(PhysicsBody& b)
    {
        btRigidBody* rb = b.Rb();
        Transform* t = b.gameObject->GetTransform();
        Rigidbody* c = b.rigidbody;
        if (c->GetIsKinematic()) {
            Pose now = TransformPose(t);
            // The world works out a kinematic body's velocity from where it was to where it is put.
            btTransform from(ToBt(now.rot), ToBt(now.pos + now.rot * FromBt(b.com)));
            if (Same(now, b.last)) from = rb->getWorldTransform();
            if (b.hasMovePos || b.hasMoveRot) {
                Pose target{b.hasMovePos ? b.movePos : now.pos, b.hasMoveRot ? b.moveRot.Normalized() : now.rot};
                btTransform to(ToBt(target.rot), ToBt(target.pos + target.rot * FromBt(b.com)));
                rb->setInterpolationWorldTransform(from);
                rb->setWorldTransform(to);
                world->updateSingleAabb(rb);
                return;
            }
            rb->setInterpolationWorldTransform(rb->getWorldTransform());
            if (Same(now, b.last)) return;
            b.last = now;
            btTransform to(ToBt(now.rot), ToBt(now.pos + now.rot * FromBt(b.com)));
            rb->setWorldTransform(to);
            rb->setInterpolationWorldTransform(to);
            world->updateSingleAabb(rb);
            return;
        }
        if (b.hasMovePos || b.hasMoveRot) {
            if (b.hasMovePos) t->SetPosition(b.movePos);
            if (b.hasMoveRot) t->SetRotation(b.moveRot);
            b.hasMovePos = b.hasMoveRot = false;
        }
        Pose now = TransformPose(t);
        if (!Same(now, b.last)) {
            b.last = now;
            btTransform to(ToBt(now.rot), ToBt(now.pos + now.rot * FromBt(b.com)));
            rb->setWorldTransform(to);
            rb->setInterpolationWorldTransform(to);
            rb->activate(true);
            world->updateSingleAabb(rb);
        }
        // Colliders on child objects may have been moved within the body.
        if (!b.compound && b.shapeChildren.size() == 1 && b.shapeChildren[0]->collider->GetTransform() != t) {
            ColliderState* s = b.shapeChildren[0];
            Pose w = ShapePose(*s);
            Quaternion inv = Quaternion::Inverse(now.rot);
            if (!Same(inv * (w.pos - now.pos), s->local.pos) || !Same((inv * w.rot).Normalized(), s->local.rot)) MarkDirty(&b);
        }
        if (b.compound) {
            Quaternion inv;
            bool haveInv = false;
            for (size_t i = 0; i < b.shapeChildren.size(); ++i) {
                ColliderState* s = b.shapeChildren[i];
                if (s->collider->GetTransform() == t) continue;
                if (!haveInv) {
                    inv = Quaternion::Inverse(now.rot);
                    haveInv = true;
                }
                Pose w = ShapePose(*s);
                Pose local{inv * (w.pos - now.pos), (inv * w.rot).Normalized()};
                if (Same(local.pos, s->local.pos) && Same(local.rot, s->local.rot)) continue;
                s->local = local;
                Pose child{local.pos - FromBt(b.com), local.rot};
                b.compound->updateChildTransform(int(i), ToBt(child), true);
            }
        }
    }

    void PreStep(float dt)
    {
        for (size_t i = 0; i < bodies.size(); ++i) {
            PhysicsBody& b = *bodies[i];
            if (b.kind != PhysicsBody::Kind::Rigid || !b.inWorld) continue;
            btRigidBody* rb = b.Rb();
            Rigidbody* c = b.rigidbody;
            if (c->GetIsKinematic() || !rb->isActive()) {
                b.preVelocity = c->GetIsKinematic() ? rb->getLinearVelocity() : btVector3(0, 0, 0);
                continue;
            }
            btVector3 v = rb->getLinearVelocity();
            btVector3 w = rb->getAngularVelocity();
            if (c->GetDrag() > 0) v /= btScalar(1) + btScalar(c->GetDrag() * dt);
            if (c->GetAngularDrag() > 0) w /= btScalar(1) + btScalar(c->GetAngularDrag() * dt);
            btScalar maxW = c->GetMaxAngularVelocity();
            if (w.length2() > maxW * maxW) w *= maxW / w.length();
            rb->setLinearVelocity(v);
            rb->setAngularVelocity(w);
            b.preVelocity = v;
        }
    }

    void Pull()
    {
        for (size_t i = 0; i < bodies.size(); ++i) {
            PhysicsBody& b = *bodies[i];
            if (b.kind != PhysicsBody::Kind::Rigid || !b.inWorld) continue;
            btRigidBody* rb = b.Rb();
            Transform* t = b.gameObject->GetTransform();
            if (b.rigidbody->GetIsKinematic()) {
                if (!b.hasMovePos && !b.hasMoveRot) continue;
                b.hasMovePos = b.hasMoveRot = false;
            } else if (!rb->isActive()) {
                continue;
            }
            const btTransform& w = rb->getWorldTransform();
            Quaternion rot = FromBt(w.getRotation());
            Vector3 pos = FromBt(w.getOrigin()) - rot * FromBt(b.com);
            t->SetPosition(pos);
            t->SetRotation(rot);
            b.last = TransformPose(t);
        }
    }

    void SimulateWheels(float dt)
    {
        // Count each body's wheels first: every wheel carries its share of the body's mass.
        std::vector<std::pair<Rigidbody*, int>> counts;
        std::vector<WheelCollider*> wheels;
        for (auto& s : colliders) {
            if (!s->isWheel) continue;
            auto* w = static_cast<WheelCollider*>(s->collider);
            wheels.push_back(w);
            if (!s->owner || !s->owner->body_) continue;
            auto it = std::find_if(counts.begin(), counts.end(), [&](auto& p) { return p.first == s->owner; });
            if (it == counts.end()) counts.emplace_back(s->owner, 1);
            else ++it->second;
        }
        for (WheelCollider* w : wheels) {
            ColliderState* s = w->state_;
            if (!s) continue;
            Rigidbody* rb = s->owner;
            if (!rb || !rb->body_) {
                w->Lift();
                continue;
            }
            int count = 1;
            for (auto& p : counts)
                if (p.first == rb) count = p.second;
            w->Simulate(*owner, *rb, count, dt);
        }
    }

    // ------------------------------------------------------------------ contacts

    ContactPair* FindOrAddPair(Collider* a, Collider* b, bool trigger)
    {
        ColliderState* sa = a->state_;
        for (ContactPair* p : sa->pairs)
            if (p->b == b) return p;
        auto p = std::make_unique<ContactPair>();
        p->a = a;
        p->b = b;
        p->stateA = sa;
        p->trigger = trigger;
        ContactPair* raw = p.get();
        pairs.push_back(std::move(p));
        sa->pairs.push_back(raw);
        return raw;
    }

    void KillPair(ContactPair& p)
    {
        if (p.dead) return;
        p.dead = true;
        std::erase(p.stateA->pairs, &p);
        pairsNeedCompaction = true;
    }

    void CompactPairs()
    {
        if (!pairsNeedCompaction || delivering) return;
        pairsNeedCompaction = false;
        std::erase_if(pairs, [](const std::unique_ptr<ContactPair>& p) { return p->dead; });
    }

    btVector3 VelocityOf(const Collider* c) const
    {
        const ColliderState* s = c->state_;
        if (s && s->owner && s->owner->body_) return s->owner->body_->preVelocity;
        if (s && s->isController) return ToBt(static_cast<const CharacterController*>(c)->GetVelocity());
        return btVector3(0, 0, 0);
    }

    void CollectContacts()
    {
        CompactPairs();
        int manifolds = dispatcher->getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            int count = m->getNumContacts();
            if (count == 0) continue;
            PhysicsBody* b0 = BodyOf(m->getBody0());
            PhysicsBody* b1 = BodyOf(m->getBody1());
            if (!b0 || !b1) continue;
            if (!b0->compound && !b1->compound) {
                // One collider on each side: one pair for the whole manifold.
                Collider* c0 = b0->ColliderAt(-1);
                Collider* c1 = b1->ColliderAt(-1);
                if (!c0 || !c1 || c0 == c1) continue;
                bool trigger = c0->IsTrigger() || c1->IsTrigger();
                if (trigger) {
                    bool overlap = false;
                    for (int j = 0; j < count && !overlap; ++j) overlap = m->getContactPoint(j).getDistance() <= 0;
                    if (!overlap) continue;
                }
                bool swap = std::less<const Collider*>()(c1, c0);
                ContactPair* p = swap ? FindOrAddPair(c1, c0, trigger) : FindOrAddPair(c0, c1, trigger);
                if (p->lastStep != step) {
                    p->lastStep = step;
                    p->points.clear();
                    p->relativeVelocity = FromBt(VelocityOf(p->b) - VelocityOf(p->a));
                }
                if (trigger) continue;
                for (int j = 0; j < count && p->points.size() < kMaxPointsPerPair; ++j) {
                    const btManifoldPoint& pt = m->getContactPoint(j);
                    Vector3 n = FromBt(pt.m_normalWorldOnB);
                    p->points.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5)),
                                         swap ? n * -1.0f : n, float(pt.getDistance()), float(pt.getAppliedImpulse())});
                }
                continue;
            }
            ContactPair* cached = nullptr;
            Collider* cachedA = nullptr;
            Collider* cachedB = nullptr;
            for (int j = 0; j < count; ++j) {
                btManifoldPoint& pt = m->getContactPoint(j);
                Collider* c0 = b0->ColliderAt(pt.m_index0);
                Collider* c1 = b1->ColliderAt(pt.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                bool trigger = c0->IsTrigger() || c1->IsTrigger();
                if (trigger && pt.getDistance() > 0) continue;
                bool swap = std::less<const Collider*>()(c1, c0);
                Collider* a = swap ? c1 : c0;
                Collider* b = swap ? c0 : c1;
                ContactPair* p = (a == cachedA && b == cachedB) ? cached : FindOrAddPair(a, b, trigger);
                cached = p;
                cachedA = a;
                cachedB = b;
                if (p->lastStep != step) {
                    p->lastStep = step;
                    p->points.clear();
                    p->relativeVelocity = FromBt(VelocityOf(b) - VelocityOf(a));
                }
                if (trigger || p->points.size() >= kMaxPointsPerPair) continue;
                PointRecord r;
                r.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
                Vector3 n = FromBt(pt.m_normalWorldOnB);  // points from body1 towards body0
                r.normal = swap ? n * -1.0f : n;
                r.separation = float(pt.getDistance());
                r.impulse = float(pt.getAppliedImpulse());
                p->points.push_back(r);
            }
        }
    }

    void DeliverContacts()
    {
        ++deliveryStamp;
        ++delivering;
        size_t n = pairs.size();
        for (size_t i = 0; i < n; ++i) {
            ContactPair& p = *pairs[i];
            if (p.dead) continue;
            ContactEvent e;
            if (p.lastStep == step) {
                e = p.isNew ? ContactEvent::Enter : ContactEvent::Stay;
                p.isNew = false;
            } else {
                e = ContactEvent::Exit;
                KillPair(p);
            }
            Deliver(p, e);
        }
        EndDelivery();
    }

    static Rigidbody* AttachedOf(const Collider* c) { return c->state_ ? c->state_->owner : nullptr; }

    bool IsReceiver(Component* c)
    {
        const TypeInfo* t = c->GetType();
        if (!t) return TakesContacts(c);
        for (auto& [type, takes] : receiverTypes)
            if (type == t) return takes;
        bool takes = TakesContacts(c);
        receiverTypes.emplace_back(t, takes);
        return takes;
    }

    void AddReceivers(GameObject* go, ReceiverCache* cache, std::vector<Ref<Behaviour>>& out)
    {
        if (!go || go->IsDestroyed() || !go->ActiveInHierarchy()) return;
        if (!cache || cache->stamp != deliveryStamp) {
            std::vector<Ref<Behaviour>> fresh;
            for (Component* c : go->GetAllComponents())
                if (IsReceiver(c)) fresh.emplace_back(static_cast<Behaviour*>(c));
            if (!cache) {
                out.insert(out.end(), fresh.begin(), fresh.end());
                return;
            }
            cache->list.swap(fresh);
            cache->stamp = deliveryStamp;
        }
        out.insert(out.end(), cache->list.begin(), cache->list.end());
    }

    void CollectReceivers(Collider* self, std::vector<Ref<Behaviour>>& out)
    {
        out.clear();
        GameObject* go = self->GetGameObject();
        AddReceivers(go, self->state_ ? &self->state_->receivers : nullptr, out);
        if (Rigidbody* rb = AttachedOf(self); rb && rb->GetGameObject() != go)
            AddReceivers(rb->GetGameObject(), rb->body_ ? &rb->body_->receivers : nullptr, out);
    }

    Collision MakeCollision(const ContactPair& p, int side, Collider* self, Collider* other, bool withPoints)
    {
        Collision c;
        c.collider = other;
        c.rigidbody = AttachedOf(other);
        c.gameObject = c.rigidbody ? c.rigidbody->GetGameObject() : other->GetGameObject();
        c.transform = c.gameObject->GetTransform();
        float sign = side == 0 ? 1.0f : -1.0f;
        c.relativeVelocity = p.relativeVelocity * sign;
        if (!withPoints) return c;
        c.contacts.reserve(p.points.size());
        for (const PointRecord& r : p.points) {
            ContactPoint cp;
            cp.point = r.point;
            cp.normal = r.normal * sign;
            cp.separation = r.separation;
            cp.thisCollider = self;
            cp.otherCollider = other;
            c.contacts.push_back(cp);
            c.impulse = c.impulse + cp.normal * r.impulse;
        }
        return c;
    }

    /// A collider's memory is ours to read while it is registered or being taken out; one destroyed
    /// inside a callback may be freed once the engine's teardown returns.
    bool Gone(const Collider* c) const { return std::find(gone.begin(), gone.end(), c) != gone.end(); }

    void EndDelivery()
    {
        if (--delivering == 0) gone.clear();
        CompactPairs();
    }

    /// Delivers one event of a pair to both sides. A side only hears stays and an exit after it heard
    /// the enter, so counts kept by the game stay balanced whatever the callbacks do.
    void Deliver(ContactPair& p, ContactEvent e)
    {
        Collider* a = p.a;
        Collider* b = p.b;
        if (e == ContactEvent::Enter && (a->IsDestroyed() || b->IsDestroyed())) return;
        std::vector<Ref<Behaviour>> receivers;
        for (int side = 0; side < 2; ++side) {
            if (p.dead && e != ContactEvent::Exit) return;  // the pair ended inside a callback
            Collider* self = side == 0 ? a : b;
            Collider* other = side == 0 ? b : a;
            if (Gone(self) || Gone(other)) return;
            if (e == ContactEvent::Enter) p.entered[side] = true;
            else if (!p.entered[side]) continue;
            if (e == ContactEvent::Exit) p.entered[side] = false;
            // An exit inside a callback of this side's enter goes to those that heard the enter.
            size_t limit = SIZE_MAX;
            if (e == ContactEvent::Exit && p.entering[side]) {
                receivers = *p.entering[side];
                limit = p.enteredCount[side];
            } else {
                CollectReceivers(self, receivers);
            }
            if (receivers.empty()) continue;
            Collision collision;
            if (!p.trigger) collision = MakeCollision(p, side, self, other, e != ContactEvent::Exit);
            struct EnterScope {
                ContactPair* pair;
                int side;
                ~EnterScope()
                {
                    if (pair) pair->entering[side] = nullptr;
                }
            } scope{e == ContactEvent::Enter ? &p : nullptr, side};
            if (scope.pair) {
                p.entering[side] = &receivers;
                p.enteredCount[side] = 0;
            }
            for (size_t i = 0; i < receivers.size() && i < limit; ++i) {
                Behaviour* r = receivers[i].Get();
                if (!r) continue;
                if (Gone(self) || Gone(other)) return;
                if (e == ContactEvent::Enter) p.enteredCount[side] = i + 1;
                if (p.trigger) {
                    if (e == ContactEvent::Enter) r->OnTriggerEnter(other);
                    else if (e == ContactEvent::Stay) r->OnTriggerStay(other);
                    else r->OnTriggerExit(other);
                } else {
                    if (e == ContactEvent::Enter) r->OnCollisionEnter(collision);
                    else if (e == ContactEvent::Stay) r->OnCollisionStay(collision);
                    else r->OnCollisionExit(collision);
                }
                if (p.dead && e != ContactEvent::Exit) return;
            }
        }
    }

    /// Ends every contact of `c` now, delivering the exits.
    void EndContactsOf(Collider* c)
    {
        std::vector<ContactPair*> ending;
        for (auto& p : pairs)
            if (!p->dead && (p->a == c || p->b == c)) ending.push_back(p.get());
        if (ending.empty()) return;
        ++deliveryStamp;
        ++delivering;
        for (ContactPair* p : ending) {
            if (p->dead) continue;
            KillPair(*p);
            Deliver(*p, ContactEvent::Exit);
        }
        EndDelivery();
    }

    // ------------------------------------------------------------------ queries

    struct QueryContext {
        const Impl* impl = nullptr;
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

    QueryContext MakeContext(const PhysicsQueryFilter& f) const
    {
        QueryContext q;
        q.impl = this;
        q.layerMask = f.layerMask;
        q.hitTriggers = f.triggers == QueryTriggerInteraction::Collide ||
                        (f.triggers == QueryTriggerInteraction::UseGlobal && owner->queriesHitTriggers_);
        q.ignoreBody = f.ignoreBody;
        q.ignoreObject = f.ignoreObject;
        q.matrixLayer = f.matrixLayer >= 0 && f.matrixLayer < 32 ? f.matrixLayer : -1;
        return q;
    }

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

    // Exact ray tests in a shape's own frame. `o` is the origin and `d` the unit direction there; a
    // hit gives the distance and the outward normal. A ray starting inside a shape misses it.
    static bool RayBox(const btBoxShape& box, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n)
    {
        btVector3 h = box.getHalfExtentsWithMargin();
        btScalar tNear = -BT_LARGE_FLOAT, tFar = BT_LARGE_FLOAT;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < btScalar(1e-12)) {
                if (o[i] < -h[i] || o[i] > h[i]) return false;
                continue;
            }
            btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
            btScalar s = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            if (t1 > tNear) {
                tNear = t1;
                axis = i;
                sign = s;
            }
            tFar = std::min(tFar, t2);
        }
        if (axis < 0 || tNear > tFar || tNear < 0) return false;
        t = tNear;
        n = btVector3(0, 0, 0);
        n[axis] = sign;
        return true;
    }

    static bool RaySphere(const btVector3& center, btScalar r, const btVector3& o, const btVector3& d, btScalar& t,
                          btVector3& n)
    {
        btVector3 oc = o - center;
        btScalar b = oc.dot(d), c = oc.length2() - r * r;
        if (c <= 0) return false;
        btScalar disc = b * b - c;
        if (disc < 0) return false;
        btScalar hit = -b - std::sqrt(disc);
        if (hit < 0) return false;
        t = hit;
        n = (o + d * hit - center) / r;
        return true;
    }

    static bool RayCapsule(const btCapsuleShape& cap, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n)
    {
        int up = cap.getUpAxis();
        btScalar r = cap.getRadius(), half = cap.getHalfHeight();
        btScalar along = std::clamp(o[up], -half, half);
        btVector3 nearest(0, 0, 0);
        nearest[up] = along;
        if ((o - nearest).length2() <= r * r) return false;
        bool found = false;
        btScalar best = BT_LARGE_FLOAT;
        btVector3 oc = o, dc = d;
        oc[up] = 0;
        dc[up] = 0;
        btScalar a = dc.length2();
        if (a > btScalar(1e-12)) {
            btScalar b = oc.dot(dc), c = oc.length2() - r * r;
            btScalar disc = b * b - a * c;
            if (disc >= 0) {
                btScalar hit = (-b - std::sqrt(disc)) / a;
                if (hit >= 0 && std::fabs(o[up] + d[up] * hit) <= half) {
                    best = hit;
                    n = (oc + dc * hit) / r;
                    found = true;
                }
            }
        }
        for (btScalar side : {btScalar(-1), btScalar(1)}) {
            btVector3 c(0, 0, 0);
            c[up] = side * half;
            btScalar hit;
            btVector3 hn;
            if (RaySphere(c, r, o, d, hit, hn) && hit < best) {
                best = hit;
                n = hn;
                found = true;
            }
        }
        if (found) t = best;
        return found;
    }

    static bool RayHull(const btConvexHullShape& hull, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n)
    {
        const btConvexPolyhedron* poly = hull.getConvexPolyhedron();
        if (!poly || poly->m_faces.size() == 0) return false;
        btScalar margin = hull.getMargin();
        btScalar tEnter = -BT_LARGE_FLOAT, tLeave = BT_LARGE_FLOAT;
        bool inside = true;
        btVector3 enterNormal(0, 1, 0);
        for (int i = 0; i < poly->m_faces.size(); ++i) {
            const btFace& f = poly->m_faces[i];
            btVector3 pn(f.m_plane[0], f.m_plane[1], f.m_plane[2]);
            btScalar dist = pn.dot(o) + f.m_plane[3] - margin;
            btScalar denom = pn.dot(d);
            if (dist > 0) inside = false;
            if (std::fabs(denom) < btScalar(1e-12)) {
                if (dist > 0) return false;
                continue;
            }
            btScalar at = -dist / denom;
            if (denom < 0) {
                if (at > tEnter) {
                    tEnter = at;
                    enterNormal = pn;
                }
            } else {
                tLeave = std::min(tLeave, at);
            }
        }
        if (inside || tEnter > tLeave || tEnter < 0) return false;
        t = tEnter;
        n = enterNormal;
        return true;
    }

    /// A ray against one shape placed at `world`; compounds test each child the query accepts.
    void RayShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& world, int child,
                  const QueryContext& q, const btVector3& from, const btVector3& dir, RaySink& sink) const
    {
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                RayShape(obj, compound->getChildShape(i), world * compound->getChildTransform(i), i, q, from, dir, sink);
            return;
        }
        btVector3 o = world.invXform(from);
        btVector3 d = world.getBasis().transpose() * dir;
        btScalar t = 0;
        btVector3 n(0, 0, 0);
        bool hit = false;
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: hit = RayBox(*static_cast<const btBoxShape*>(shape), o, d, t, n); break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), o, d, t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: hit = RayCapsule(*static_cast<const btCapsuleShape*>(shape), o, d, t, n); break;
        case CONVEX_HULL_SHAPE_PROXYTYPE: hit = RayHull(*static_cast<const btConvexHullShape*>(shape), o, d, t, n); break;
        default: return;
        }
        if (!hit || t > sink.limit) return;
        Collider* c = q.Accept(obj, child);
        if (!c) return;
        sink.Add(c, t, world.getBasis() * n);
    }

    struct RayWalker : btBroadphaseRayCallback {
        const Impl* impl = nullptr;
        const QueryContext* q = nullptr;
        btVector3 from, dir;
        RaySink* sink = nullptr;
        bool process(const btBroadphaseProxy* proxy) override
        {
            auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!q->BodyPasses(obj)) return true;
            impl->RayShape(obj, obj->getCollisionShape(), obj->getWorldTransform(), -1, *q, from, dir, *sink);
            return true;
        }
    };

    /// Walks the broadphase along the ray and tests each candidate exactly.
    void WalkRay(Vector3 origin, Vector3 unitDir, float length, const QueryContext& q, RaySink& sink) const
    {
        RayWalker walker;
        walker.impl = this;
        walker.q = &q;
        walker.from = ToBt(origin);
        walker.dir = ToBt(unitDir);
        walker.sink = &sink;
        sink.limit = length;
        for (int i = 0; i < 3; ++i) {
            walker.m_rayDirectionInverse[i] = walker.dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / walker.dir[i];
            walker.m_signs[i] = walker.m_rayDirectionInverse[i] < 0;
        }
        walker.m_lambda_max = length;
        broadphase->rayTest(walker.from, walker.from + walker.dir * length, walker);
    }

    struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
        const QueryContext* q = nullptr;
        btVector3 direction{0, 0, 0};
        bool rejectSeparating = false;
        Collider* collider = nullptr;
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            return q->BodyPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
        {
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            Collider* c = q->Accept(r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo));
            if (!c) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (rejectSeparating && n.dot(direction) >= btScalar(-1e-4)) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            collider = c;
            normal = n;
            point = r.m_hitPointLocal;
            return r.m_hitFraction;
        }
    };

    struct ContactCollector : btCollisionWorld::ContactResultCallback {
        const QueryContext* q = nullptr;
        const btCollisionObject* self = nullptr;
        std::vector<PhysicsPenetration> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            return q->BodyPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override
        {
            bool selfFirst = w0->getCollisionObject() == self;
            const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = q->Accept(other, selfFirst ? index1 : index0);
            if (!c || cp.getDistance() > 0) return 0;
            // The normal points from the second object towards the first.
            btVector3 n = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            float depth = float(-cp.getDistance());
            for (auto& e : found)
                if (e.collider == c) {
                    if (depth > e.depth) {
                        e.depth = depth;
                        e.normal = FromBt(n);
                    }
                    return 0;
                }
            found.push_back({c, FromBt(n), depth});
            return 0;
        }
    };

    static void FillHit(RaycastHit& hit, Collider* c, Vector3 point, Vector3 normal, float distance, const Impl& impl)
    {
        hit.collider = c;
        hit.point = point;
        float len = normal.Magnitude();
        hit.normal = len > 1e-12f ? normal / len : Vector3::Up();
        hit.distance = distance;
        hit.rigidbody = impl.AttachedOf(c);
        hit.transform = hit.rigidbody ? hit.rigidbody->GetTransform() : c->GetTransform();
    }

    bool CastRay(Vector3 origin, Vector3 dir, float maxDistance, const QueryContext& q, RaycastHit* out)
    {
        float len = dir.Magnitude();
        if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
        Vector3 d = dir / len;
        RaySink sink;
        WalkRay(origin, d, std::min(maxDistance, kFarCast), q, sink);
        if (!sink.best) return false;
        float distance = float(sink.bestT);
        if (out) FillHit(*out, sink.best, origin + d * distance, FromBt(sink.bestNormal), distance, *this);
        return true;
    }

    btTransform QueryPose(Vector3 pos) const { return btTransform(btQuaternion::getIdentity(), ToBt(pos)); }

    static std::unique_ptr<btConvexShape> MakeQueryShape(const PhysicsQueryShape& s)
    {
        float r = std::max(s.radius, kMinExtent);
        if (s.kind == PhysicsQueryShape::Kind::Sphere) return std::make_unique<btSphereShape>(r);
        float cylinder = std::max(0.0f, s.height - 2.0f * r);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
};

// ------------------------------------------------------------------------------------------ system

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(this))
{
    if (!current_) current_ = this;
    ApplySettings(settings);
}

PhysicsSystem::~PhysicsSystem()
{
    impl_.reset();
    if (current_ == this) current_ = nullptr;
}

void PhysicsSystem::OnFixedStep(float fixedDelta)
{
    Impl& m = *impl_;
    if (fixedDelta <= 0) return;
    ++m.step;
    m.Refresh(true);
    m.PreStep(fixedDelta);
    m.SimulateWheels(fixedDelta);
    m.world->stepSimulation(fixedDelta, 0);
    m.Pull();
    m.CollectContacts();
    m.DeliverContacts();
}

void PhysicsSystem::OnComponentDestroyed(Component* component)
{
    Impl& m = *impl_;
    if (auto* c = dynamic_cast<Collider*>(component)) {
        if (ColliderState* s = c->state_) {
            if (s->removing) {
                // Destroyed by a callback of its own removal: that removal finishes without it.
                s->componentGone = true;
                c->state_ = nullptr;
            } else {
                RemoveCollider(c);
            }
        }
        if (m.delivering) m.gone.push_back(c);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(component)) {
        if (rb->body_) RemoveRigidbody(rb);
    }
}

// ---- settings

Vector3 PhysicsSystem::GetGravity() const { return FromBt(impl_->gravity); }

void PhysicsSystem::SetGravity(Vector3 gravity)
{
    Impl& m = *impl_;
    m.gravity = ToBt(gravity);
    m.world->setGravity(m.gravity);
    for (auto& b : m.bodies)
        if (b->kind == PhysicsBody::Kind::Rigid && b->object) {
            m.ApplySettings(*b);
            b->Rb()->activate(true);
        }
}

void PhysicsSystem::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("IgnoreLayerCollision: layers must be between 0 and 31.");
        return;
    }
    Impl& m = *impl_;
    uint32_t before = m.matrix[size_t(layer1)];
    if (ignore) {
        m.matrix[size_t(layer1)] &= ~(1u << layer2);
        m.matrix[size_t(layer2)] &= ~(1u << layer1);
    } else {
        m.matrix[size_t(layer1)] |= 1u << layer2;
        m.matrix[size_t(layer2)] |= 1u << layer1;
    }
    if (before == m.matrix[size_t(layer1)]) return;
    // Pairs the broadphase already rejected or accepted must be looked at again.
    for (auto& b : m.bodies) m.ReAdd(*b);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !impl_->LayersTouch(layer1, layer2);
}

void PhysicsSystem::IgnoreCollision(Collider* a, Collider* b, bool ignore)
{
    if (!a || !b || a == b) return;
    Impl& m = *impl_;
    bool has = m.Ignored(a, b);
    if (ignore == has) return;
    if (ignore) m.ignoredPairs.emplace_back(a, b);
    else std::erase_if(m.ignoredPairs, [&](auto& p) { return (p.first == a && p.second == b) || (p.first == b && p.second == a); });
    for (Collider* c : {a, b})
        if (c->state_ && c->state_->body) m.ReAdd(*c->state_->body);
}

bool PhysicsSystem::GetIgnoreCollision(Collider* a, Collider* b) const { return impl_->Ignored(a, b); }

int PhysicsSystem::NameToLayer(std::string_view name) const
{
    if (name.empty()) return -1;
    for (size_t i = 0; i < 32; ++i)
        if (impl_->layerNames[i] == name) return int(i);
    return -1;
}

std::string PhysicsSystem::LayerToName(int layer) const
{
    if (layer < 0 || layer > 31) return "";
    return impl_->layerNames[size_t(layer)];
}

PhysicsSettings PhysicsSystem::GetSettings() const
{
    PhysicsSettings out;
    out.gravity = GetGravity();
    out.layerNames = impl_->layerNames;
    out.collisionMatrix = impl_->matrix;
    out.queriesHitTriggers = queriesHitTriggers_;
    return out;
}

void PhysicsSystem::ApplySettings(const PhysicsSettings& settings)
{
    Impl& m = *impl_;
    m.layerNames = settings.layerNames;
    m.matrix = settings.collisionMatrix;
    queriesHitTriggers_ = settings.queriesHitTriggers;
    SetGravity(settings.gravity);
    for (auto& b : m.bodies) m.ReAdd(*b);
}

// ---- membership

void PhysicsSystem::AddRigidbody(Rigidbody* body)
{
    if (!body || body->body_) return;
    Impl& m = *impl_;
    PhysicsBody* b = m.NewBody(PhysicsBody::Kind::Rigid, body->GetGameObject());
    b->rigidbody = body;
    body->body_ = b;
    for (Collider* c : body->GetGameObject()->GetComponentsInChildren<Collider>(true))
        if (c->state_ && !c->state_->removing) m.pendingPlace.push_back(c->state_);
    // Build at once so the body can be pushed and read before the next step.
    m.Refresh(false);
}

void PhysicsSystem::RemoveRigidbody(Rigidbody* body)
{
    if (!body || !body->body_) return;
    Impl& m = *impl_;
    PhysicsBody* b = body->body_;
    if (btRigidBody* rb = b->Rb()) {
        body->velocity_ = FromBt(rb->getLinearVelocity());
        body->angularVelocity_ = FromBt(rb->getAngularVelocity());
    }
    for (ColliderState* s : b->children) s->body = nullptr;
    b->children.clear();
    // Its colliders find their new place (static, or a body further up) at the next refresh.
    for (auto& s : m.colliders)
        if (s->owner == body) {
            s->owner = nullptr;
            if (!s->removing) m.pendingPlace.push_back(s.get());
        }
    m.DestroyBody(b);
}

void PhysicsSystem::RigidbodyChanged(Rigidbody* body)
{
    if (!body || !body->body_) return;
    impl_->MarkDirty(body->body_);
}

void PhysicsSystem::AddCollider(Collider* collider)
{
    if (!collider || collider->state_) return;
    Impl& m = *impl_;
    auto s = std::make_unique<ColliderState>();
    s->collider = collider;
    s->isWheel = dynamic_cast<WheelCollider*>(collider) != nullptr;
    s->isController = dynamic_cast<CharacterController*>(collider) != nullptr;
    s->index = m.colliders.size();
    s->scale = collider->GetTransform()->GetLossyScale();
    collider->state_ = s.get();
    ColliderState* raw = s.get();
    m.colliders.push_back(std::move(s));
    m.Place(*raw);
}

void PhysicsSystem::RemoveCollider(Collider* collider)
{
    ColliderState* s = collider ? collider->state_ : nullptr;
    if (!s || s->removing) return;
    Impl& m = *impl_;
    s->removing = true;
    // Out of the world first, so nothing a callback asks finds it; then its contacts end.
    m.Detach(*s);
    std::erase(m.pendingPlace, s);
    m.EndContactsOf(collider);
    if (!s->componentGone) collider->state_ = nullptr;
    std::erase_if(m.ignoredPairs, [&](auto& p) { return p.first == collider || p.second == collider; });
    size_t i = s->index;
    std::unique_ptr<ColliderState> dead = std::move(m.colliders[i]);
    if (i + 1 != m.colliders.size()) {
        m.colliders[i] = std::move(m.colliders.back());
        m.colliders[i]->index = i;
    }
    m.colliders.pop_back();
    // Rebuilding now keeps no compound pointing at the shape freed with `dead`.
    m.Refresh(false);
}

void PhysicsSystem::ColliderChanged(Collider* collider)
{
    if (!collider || !collider->state_) return;
    ColliderState& s = *collider->state_;
    if (s.isWheel) return;
    bool wantsTrigger = collider->IsTrigger();
    bool isTrigger = s.body && s.body->kind == PhysicsBody::Kind::Trigger;
    if (!s.isController && wantsTrigger != isTrigger) {
        // Solid and trigger live in different kinds of object: take it out and put it back.
        RemoveCollider(collider);
        AddCollider(collider);
        return;
    }
    impl_->MarkShapeDirty(s);
}

void PhysicsSystem::SyncCollider(Collider* collider)
{
    if (!collider || !collider->state_) return;
    Impl& m = *impl_;
    m.Refresh(false);
    ColliderState& s = *collider->state_;
    if (s.body && s.body->inWorld && s.body->kind != PhysicsBody::Kind::Rigid) m.PushSingle(*s.body);
}

// ---- queries

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, const PhysicsQueryFilter& filter,
                            RaycastHit* hit)
{
    Impl& m = *impl_;
    if (autoSync_) SyncTransforms();
    m.Refresh(false);
    Impl::QueryContext q = m.MakeContext(filter);
    return m.CastRay(origin, direction, maxDistance, q, hit);
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  const PhysicsQueryFilter& filter)
{
    Impl& m = *impl_;
    if (autoSync_) SyncTransforms();
    m.Refresh(false);
    std::vector<RaycastHit> out;
    float len = direction.Magnitude();
    if (!(len > 1e-12f) || !(maxDistance > 0)) return out;
    Vector3 d = direction / len;
    float dist = std::min(maxDistance, kFarCast);
    Impl::QueryContext q = m.MakeContext(filter);
    Impl::RaySink sink;
    sink.all = true;
    m.WalkRay(origin, d, dist, q, sink);
    for (auto& h : sink.hits) {
        RaycastHit hit;
        float distance = float(h.t);
        Impl::FillHit(hit, h.collider, origin + d * distance, FromBt(h.normal), distance, m);
        out.push_back(hit);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

bool PhysicsSystem::Sweep(const PhysicsQueryShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
                          const PhysicsQueryFilter& filter, RaycastHit* hit)
{
    Impl& m = *impl_;
    if (autoSync_) SyncTransforms();
    m.Refresh(false);
    float len = direction.Magnitude();
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    Vector3 d = direction / len;
    float dist = std::min(maxDistance, kFarCast);
    Impl::QueryContext q = m.MakeContext(filter);
    auto cast = m.MakeQueryShape(shape);
    auto run = [&](float length, Impl::ClosestSweep& cb) {
        cb.q = &q;
        cb.direction = ToBt(d);
        cb.rejectSeparating = filter.rejectSeparating;
        m.world->convexSweepTest(cast.get(), m.QueryPose(origin), m.QueryPose(origin + d * length), cb, 0);
    };
    Impl::ClosestSweep cb;
    run(dist, cb);
    if (!cb.collider) return false;
    float distance = float(cb.m_closestHitFraction) * dist;
    if (dist > kLongCast) {
        Impl::ClosestSweep fine;
        float again = std::min(dist, distance * 1.001f + 1.0f);
        run(again, fine);
        if (fine.collider) {
            cb.collider = fine.collider;
            cb.normal = fine.normal;
            cb.point = fine.point;
            distance = float(fine.m_closestHitFraction) * again;
        }
    }
    if (hit) Impl::FillHit(*hit, cb.collider, FromBt(cb.point), FromBt(cb.normal), distance, m);
    return true;
}

std::vector<Collider*> PhysicsSystem::Overlap(const PhysicsQueryShape& shape, Vector3 position,
                                              const PhysicsQueryFilter& filter)
{
    std::vector<Collider*> out;
    for (const PhysicsPenetration& p : Penetrations(shape, position, filter)) out.push_back(p.collider);
    return out;
}

std::vector<PhysicsPenetration> PhysicsSystem::Penetrations(const PhysicsQueryShape& shape, Vector3 position,
                                                            const PhysicsQueryFilter& filter)
{
    Impl& m = *impl_;
    if (autoSync_) SyncTransforms();
    m.Refresh(false);
    Impl::QueryContext q = m.MakeContext(filter);
    auto probeShape = m.MakeQueryShape(shape);
    btCollisionObject probe;
    probe.setCollisionShape(probeShape.get());
    probe.setWorldTransform(m.QueryPose(position));
    q.self = &probe;
    Impl::ContactCollector cb;
    cb.q = &q;
    cb.self = &probe;
    m.world->contactTest(&probe, cb);
    return cb.found;
}

bool PhysicsSystem::RaycastCollider(const Collider* collider, Vector3 origin, Vector3 direction, float maxDistance,
                                    RaycastHit* hit)
{
    if (!collider || !collider->state_) return false;
    Impl& m = *impl_;
    m.Refresh(false);
    Impl::QueryContext q;
    q.impl = &m;
    q.only = collider;
    return m.CastRay(origin, direction, maxDistance, q, hit);
}

Bounds PhysicsSystem::ColliderBounds(const Collider* collider)
{
    if (!collider || !collider->state_) return Bounds(collider ? collider->GetTransform()->GetPosition() : Vector3(), Vector3());
    Impl& m = *impl_;
    m.Refresh(false);
    const ColliderState& s = *collider->state_;
    if (!s.shape) return Bounds(collider->GetTransform()->GetPosition(), Vector3());
    btVector3 lo, hi;
    s.shape->getAabb(ToBt(Impl::ShapePose(s)), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

Rigidbody* PhysicsSystem::AttachedRigidbody(const Collider* collider) const
{
    return collider ? impl_->AttachedOf(collider) : nullptr;
}

void PhysicsSystem::SyncTransforms()
{
    impl_->Refresh(true);
}

int PhysicsSystem::SimulatedObjectCount() const { return impl_->world->getNumCollisionObjects(); }

// ---- body access

Vector3 PhysicsSystem::BodyVelocity(const PhysicsBody& body) { return FromBt(body.Rb()->getLinearVelocity()); }

void PhysicsSystem::SetBodyVelocity(PhysicsBody& body, Vector3 velocity)
{
    body.impl->Refresh(false);
    btRigidBody* rb = body.Rb();
    if (body.rigidbody->GetIsKinematic()) return;
    rb->setLinearVelocity(ToBt(velocity) * rb->getLinearFactor());
    if (velocity.SqrMagnitude() > 0) rb->activate(true);
}

Vector3 PhysicsSystem::BodyAngularVelocity(const PhysicsBody& body) { return FromBt(body.Rb()->getAngularVelocity()); }

void PhysicsSystem::SetBodyAngularVelocity(PhysicsBody& body, Vector3 velocity)
{
    body.impl->Refresh(false);
    btRigidBody* rb = body.Rb();
    if (body.rigidbody->GetIsKinematic()) return;
    rb->setAngularVelocity(ToBt(velocity) * rb->getAngularFactor());
    if (velocity.SqrMagnitude() > 0) rb->activate(true);
}

void PhysicsSystem::AddBodyForce(PhysicsBody& body, Vector3 force, ForceMode mode)
{
    body.impl->Refresh(false);
    btRigidBody* rb = body.Rb();
    if (body.rigidbody->GetIsKinematic() || force.SqrMagnitude() == 0) return;
    btVector3 f = ToBt(force);
    btScalar mass = body.rigidbody->GetMass();
    switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(f); break;
    case ForceMode::Acceleration: rb->applyCentralForce(f * mass); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor()); break;
    }
    rb->activate(true);
}

void PhysicsSystem::AddBodyForceAtPosition(PhysicsBody& body, Vector3 force, Vector3 position, ForceMode mode,
                                           bool wake)
{
    body.impl->Refresh(false);
    btRigidBody* rb = body.Rb();
    if (body.rigidbody->GetIsKinematic() || force.SqrMagnitude() == 0) return;
    if (!wake && !rb->isActive()) return;
    btVector3 f = ToBt(force);
    btVector3 rel = ToBt(position) - rb->getCenterOfMassPosition();
    btScalar mass = body.rigidbody->GetMass();
    switch (mode) {
    case ForceMode::Force: rb->applyForce(f, rel); break;
    case ForceMode::Acceleration: rb->applyForce(f * mass, rel); break;
    case ForceMode::Impulse: rb->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: rb->applyImpulse(f * mass, rel); break;
    }
    if (wake) rb->activate(true);
}

void PhysicsSystem::AddBodyTorque(PhysicsBody& body, Vector3 torque, ForceMode mode)
{
    body.impl->Refresh(false);
    btRigidBody* rb = body.Rb();
    if (body.rigidbody->GetIsKinematic() || torque.SqrMagnitude() == 0) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    case ForceMode::Acceleration: {
        // An angular acceleration whatever the inertia: torque = inertia * acceleration.
        btVector3 local = rb->getWorldTransform().getBasis().transpose() * t;
        btVector3 inv = rb->getInvInertiaDiagLocal();
        btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                         inv.z() > 0 ? local.z() / inv.z() : 0);
        rb->applyTorque(rb->getWorldTransform().getBasis() * scaled);
        break;
    }
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor()); break;
    }
    rb->activate(true);
}

Vector3 PhysicsSystem::BodyPointVelocity(const PhysicsBody& body, Vector3 worldPoint)
{
    btRigidBody* rb = body.Rb();
    return FromBt(rb->getVelocityInLocalPoint(ToBt(worldPoint) - rb->getCenterOfMassPosition()));
}

Vector3 PhysicsSystem::BodyWorldCenterOfMass(const PhysicsBody& body)
{
    body.impl->Refresh(false);
    return FromBt(body.Rb()->getCenterOfMassPosition());
}

Vector3 PhysicsSystem::BodyLocalCenterOfMass(const PhysicsBody& body)
{
    body.impl->Refresh(false);
    Vector3 s = body.gameObject->GetTransform()->GetLossyScale();
    Vector3 c = FromBt(body.com);
    return Vector3(s.x != 0 ? c.x / s.x : 0, s.y != 0 ? c.y / s.y : 0, s.z != 0 ? c.z / s.z : 0);
}

void PhysicsSystem::SetBodySleeping(PhysicsBody& body, bool sleeping)
{
    body.impl->Refresh(false);
    btRigidBody* rb = body.Rb();
    if (body.rigidbody->GetIsKinematic()) return;
    if (sleeping) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->forceActivationState(ISLAND_SLEEPING);
    } else {
        rb->activate(true);
    }
}

bool PhysicsSystem::BodySleeping(const PhysicsBody& body)
{
    return body.Rb()->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsSystem::SetBodyMoveTarget(PhysicsBody& body, const Vector3* position, const Quaternion* rotation)
{
    if (position) {
        body.hasMovePos = true;
        body.movePos = *position;
    }
    if (rotation) {
        body.hasMoveRot = true;
        body.moveRot = *rotation;
    }
}

float PhysicsSystem::BodyEffectiveMass(const PhysicsBody& body, Vector3 worldPoint, Vector3 direction)
{
    btRigidBody* rb = body.Rb();
    if (rb->getInvMass() == 0) return 0.0f;
    btVector3 n = ToBt(direction);
    if (n.length2() < 1e-12) return 0.0f;
    n.normalize();
    btScalar denom = rb->computeImpulseDenominator(ToBt(worldPoint), n);
    return denom > 0 ? float(1.0 / denom) : 0.0f;
}

void PhysicsSystem::RefreshBodySettings(PhysicsBody& body)
{
    body.impl->ApplySettings(body);
    if (!body.rigidbody->GetIsKinematic()) body.Rb()->activate(true);
}

}  // namespace engine
