/*
 * Sets up and takes down the Bullet world behind a physics room, decides which bodies may touch,
 * and turns collider descriptions into Bullet shapes. Bullet's pair cache asks the filter, which
 * calls ShouldInteract; a refused pair is not made, so the narrow phase has nothing to test.
 * Shapes are built at the scale stored in the collider's record, and ShapePose uses that same
 * scale to find the centre. RecordPath and PathValid work as a pair, the first storing a
 * collider's ancestors and the second telling whether they still hold.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

namespace engine {

PhysicsWorld::PhysicsWorld(PhysicsSystem* o) : owner(o)
{
    // Pools of a size a level fills; more contacts than that take the heap, as Bullet does itself once
    // a pool is full. The library's default pools (4,096 of each) cost a start-up several megabytes of
    // memory written before the first step.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<Dispatcher>(config.get());
    UseTriggerOverlapTests(*dispatcher);
    broadphase = std::make_unique<RenewingBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to these four parts, so they must exist before it and outlive
    // it.
    world = std::make_unique<World>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(gravity);
    filter.impl = this;
    world->getPairCache()->setOverlapFilterCallback(&filter);
    world->room = this;
    // Sleeping bodies keep their boxes; static and kinematic ones are updated by the sync (World).
    world->setForceUpdateAllAabbs(false);
    // All bits set: every layer touches every other until a rule clears a bit.
    matrix.fill(0xFFFFFFFFu);
    layerNames[0] = "Default";
    layerNames[2] = "Ignore Raycast";
}

PhysicsWorld::~PhysicsWorld()
{
    // Bodies leave the world while their records, shapes and the world itself still exist.
    // Colliders and rigid bodies may outlive the room, so their links back to its records are
    // cleared before those are freed.
    for (auto& b : bodies) RemoveFromWorld(*b);
    for (auto& s : colliders) s->collider->state_ = nullptr;
    for (auto& b : bodies)
        if (b->rigidbody) b->rigidbody->body_ = nullptr;
    // Bodies go before the collider records, which own the shapes the bodies use.
    bodies.clear();
    colliders.clear();
    world.reset();
}

bool PhysicsWorld::LayersTouch(int a, int b) const
{
    // Masking keeps the index and shift within 0..31, so layer 33 reads as layer 1. Only a's row
    // is read: for layers 2 and 5 that is bit 5 of matrix[2], so both halves of the matrix must
    // agree.
    return (matrix[size_t(a & 31)] >> (b & 31)) & 1u;
}

bool PhysicsWorld::Ignored(const Collider* a, const Collider* b) const
{
    for (auto& p : ignoredPairs)
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return true;
    return false;
}

// One ignored pair of colliders is enough to turn away the two bodies whole, including their other
// colliders.
bool PhysicsWorld::BodiesIgnored(const PhysicsBody* a, const PhysicsBody* b) const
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

bool PhysicsWorld::IsMover(const PhysicsBody* b)
{
    return b->Attached() || b->kind == PhysicsBody::Kind::Controller;
}

bool PhysicsWorld::DetectsCollisions(const PhysicsBody* b)
{
    if (b->kind == PhysicsBody::Kind::Rigid) return b->rigidbody->GetDetectCollisions();
    if (b->kind == PhysicsBody::Kind::Controller)
        return static_cast<CharacterController*>(b->single->collider)->GetDetectCollisions();
    return true;
}

bool PhysicsWorld::ShouldInteract(const PhysicsBody* a, const PhysicsBody* b) const
{
    // Every test only looks, so those that turn most pairs away come first: a kinematic car against
    // the road or another car (neither side dynamic, on the two records alone), then a body's own
    // colliders and triggers against each other.
    if (RefusedOnSight(a, b)) return false;
    const bool trigger = a->IsTrigger() || b->IsTrigger();
    Rigidbody* ra = a->Attached();
    Rigidbody* rb = b->Attached();
    // The null test matters: two standalone colliders both have no attached body and must not
    // count as parts of the same one.
    if (ra && ra == rb) return false;
    if (a->gameObject == b->gameObject) return false;
    if (!LayersTouch(a->layer, b->layer)) return false;
    if (trigger) {
        // A trigger needs a rigid body or a controller on at least one side. Detection flags are
        // not asked here, so a body with collisions switched off still meets triggers.
        if (!IsMover(a) && !IsMover(b)) return false;
    } else {
        if (!DetectsCollisions(a) || !DetectsCollisions(b)) return false;
    }
    // The empty test spares building two collider lists for every pair when nothing is ignored.
    if (!ignoredPairs.empty() && BodiesIgnored(a, b)) return false;
    return true;
}

void PhysicsWorld::BuildShape(ColliderState& s)
{
    // Cleared before any early return, so a collider that yields no shape is not left dirty. Such
    // a collider ends with a null shape and zero volume.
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
            // The margin shrinks with thin boxes: a smallest half extent of 0.02 gets 0.01, not
            // 0.04, which would be thicker than the box.
            box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
            s.volume = 8.0f * half.x * half.y * half.z;
            s.shape = std::move(box);
            return;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1)
            // gives 1.
            float r = desc.radius * std::max({sc.x, sc.y, sc.z});
            if (r < kMinExtent) return;
            s.volume = 4.18879f * r * r * r;
            s.shape = std::make_unique<btSphereShape>(r);
            return;
        }
        case ColliderShape::Kind::Capsule: {
            int dir = std::clamp(desc.direction, 0, 2);
            float axisScale = dir == 0 ? sc.x : dir == 1 ? sc.y : sc.z;
            float radialScale = dir == 0   ? std::max(sc.y, sc.z)
                                : dir == 1 ? std::max(sc.x, sc.z)
                                           : std::max(sc.x, sc.y);
            float r = desc.radius * radialScale;
            if (r < kMinExtent) return;
            // The described height includes both caps, while Bullet wants the cylinder alone.
            // Height 2 with radius 0.5 leaves a cylinder of 1; height 0.5 is raised to 1, leaving
            // 0, a plain ball.
            float h = std::max(desc.height * axisScale, 2.0f * r);
            float cylinder = h - 2.0f * r;
            s.volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
            if (dir == 0)
                s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (dir == 1)
                s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return;
        }
        case ColliderShape::Kind::Convex: {
            if (!desc.points || desc.points->empty()) return;
            auto hull = std::make_unique<btConvexHullShape>();
            // Hull points take the signed scale, unlike the other kinds, so a negative scale
            // mirrors the hull.
            Vector3 lo = Vector3::Scale((*desc.points)[0], s.scale), hi = lo;
            for (const Vector3& p : *desc.points) {
                Vector3 q = Vector3::Scale(p, s.scale);
                lo = Vector3::Min(lo, q);
                hi = Vector3::Max(hi, q);
                hull->addPoint(ToBt(q), false);
            }
            Vector3 ext = hi - lo;
            // Judged by the largest extent, so a flat hull is kept where a box that thin would be
            // dropped.
            if (std::max({ext.x, ext.y, ext.z}) < kMinExtent) return;
            // Needed because the points were added without updating the bounds.
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(kHullMargin);
            // Faces with planes, for exact ray tests.
            hull->initializePolyhedralFeatures();
            // The volume of the bounding box, not of the hull; flat sides count as the margin, so
            // 2 by 3 by 0 gives 0.06.
            s.volume = std::max(ext.x, kHullMargin) * std::max(ext.y, kHullMargin) * std::max(ext.z, kHullMargin);
            s.shape = std::move(hull);
            return;
        }
    }
}

Pose PhysicsWorld::ShapePose(const ColliderState& s)
{
    const Transform* t = s.transform;
    Pose p = TransformPose(t);
    p.pos = p.pos + p.rot * Vector3::Scale(s.scale, s.collider->GetCenter());
    return p;
}

void PhysicsWorld::RecordPath(ColliderState& s)
{
    s.path.clear();
    for (const Transform* t = s.transform->GetParent(); t; t = t->GetParent()) s.path.push_back(t);
}

bool PhysicsWorld::PathValid(const ColliderState& s)
{
    const Transform* t = s.transform->GetParent();
    for (const Transform* p : s.path) {
        // A hierarchy now shorter than the path gives null here, which differs from the recorded
        // ancestor, so the loop ends before following it.
        if (t != p) return false;
        t = t->GetParent();
    }
    // Catches ancestors added above the recorded root: path A, B against A, B, C leaves t at C.
    return t == nullptr;
}

}  // namespace engine
