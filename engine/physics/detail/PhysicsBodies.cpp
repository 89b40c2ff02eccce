/*
 * Keeps one Bullet collision object per body in step with the engine's transforms, colliders and
 * rigidbodies. Refresh gives waiting colliders a body, rebuilds the dirty ones and, when asked for
 * a full pass, pushes poses that changed in the engine into Bullet. PreStep then adjusts
 * velocities, and Pull writes simulated poses back to the transforms, leaving in `last` the value
 * the next push compares with. The shared counters (bodyEpoch, treeVersion and the placement
 * count) tell each stage whether lists made earlier still hold. The body access methods at the end
 * mostly refresh first, because a rebuild replaces the Bullet object they work on.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerStamp.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

// The new body has no Bullet object yet; being marked dirty is what gets it one, in the next
// Refresh. The caller must set `single` or `rigidbody` before then, since the rebuild dereferences
// it. `index` must equal the body's slot in `bodies`, which DestroyBody and Push rely on.
PhysicsBody* PhysicsWorld::NewBody(PhysicsBody::Kind kind, GameObject* go)
{
    auto b = std::make_unique<PhysicsBody>();
    b->kind = kind;
    b->impl = this;
    b->gameObject = go;
    b->transform = go->GetTransform();
    b->layer = go->GetLayer();
    b->index = bodies.size();
    PhysicsBody* raw = b.get();
    bodies.push_back(std::move(b));
    if (kind == PhysicsBody::Kind::Rigid) ++rigidObjects[go];
    rigidStale = true;
    ++bodyEpoch;
    MarkDirty(raw);
    return raw;
}

// The flag alone does not prove that the body is queued: Refresh swaps the list out before working
// through it, so a body marked again meanwhile may have the flag up and yet be missing from
// dirtyBodies. It is then queued once more.
void PhysicsWorld::MarkDirty(PhysicsBody* b)
{
    if (b->dirty && std::find(dirtyBodies.begin(), dirtyBodies.end(), b) != dirtyBodies.end()) return;
    b->dirty = true;
    dirtyBodies.push_back(b);
}

// Must run before the object or its shape is freed, because Bullet's world keeps raw pointers to
// both. Does nothing for a body already out. The raised treeVersion makes wheel ray candidates
// gathered earlier count as out of date.
void PhysicsWorld::RemoveFromWorld(PhysicsBody& b)
{
    if (!b.inWorld) return;
    if (btRigidBody* rb = b.Rb())
        world->removeRigidBody(rb);
    else
        world->removeCollisionObject(b.object.get());
    b.inWorld = false;
    ++treeVersion;
    ++membersVersion;
    world->simulatedStale = true;
    world->kinematicStale = true;
}

// Does nothing for a body already in the world or one whose object could not be built, so callers
// need not check.
void PhysicsWorld::AddToWorld(PhysicsBody& b)
{
    if (b.inWorld || !b.object) return;
    // Our own filter decides what touches what; group and mask let everything through to it.
    int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
    // The broadphase would meet the new box with every box around it, for the filter to turn each pair
    // away (the body is not yet counted in the world): that search is skipped.
    const bool deferred = broadphase->m_deferedcollide;
    broadphase->m_deferedcollide = true;
    if (btRigidBody* rb = b.Rb()) {
        world->addRigidBody(rb, group, mask);
    } else {
        world->addCollisionObject(b.object.get(), group, mask);
    }
    // The former value is put back rather than false, so a deferral that was already on stays on.
    broadphase->m_deferedcollide = deferred;
    b.inWorld = true;
    ++treeVersion;
    ++membersVersion;
    world->simulatedStale = true;
    world->kinematicStale = true;
    // The step renews only the boxes of bodies it moves. The others get theirs now, with the margin
    // the step gives every box; placing the box again also meets the objects already around it,
    // which the filter turned away while this one was not yet counted in the world.
    if (b.object->isStaticOrKinematicObject()) UpdateBox(b.object.get());
}

// Taking the body out drops the pairs made under its old layer, and putting it back lets the
// filter judge them afresh. Push uses this when a layer changed.
void PhysicsWorld::ReAdd(PhysicsBody& b)
{
    if (!b.inWorld) return;
    RemoveFromWorld(b);
    AddToWorld(b);
}

// Frees the body, so `b` must not be used afterwards. The order matters: out of Bullet's world
// first, then the links from colliders and the rigidbody, then the object, and the compound after
// the object that points at it.
void PhysicsWorld::DestroyBody(PhysicsBody* b)
{
    RemoveFromWorld(*b);
    std::erase(dirtyBodies, b);
    for (ColliderState* s : b->children) SetBody(*s, nullptr);
    if (b->single) SetBody(*b->single, nullptr);
    if (b->rigidbody) b->rigidbody->body_ = nullptr;
    ++sidesVersion;
    // rigidObjects counts bodies per game object; the entry goes with the last one, so FindOwner
    // stops looking for a rigidbody there.
    if (b->kind == PhysicsBody::Kind::Rigid)
        if (auto it = rigidObjects.find(b->gameObject); it != rigidObjects.end() && --it->second == 0)
            rigidObjects.erase(it);
    size_t i = b->index;
    b->object.reset();
    b->compound.reset();
    // The last body fills the gap, so removal moves one body only. With five bodies and slot 1
    // freed, the body from slot 4 gets index 1 and four remain. This changes the order of
    // `bodies`, so the rigid list is made stale and the epoch raised.
    if (i + 1 != bodies.size()) {
        std::swap(bodies[i], bodies.back());
        bodies[i]->index = i;
    }
    bodies.pop_back();
    rigidStale = true;
    ++bodyEpoch;
}

// Shapes are built at the collider's world scale, so an exact difference from the scale last taken
// calls for a new shape.
void PhysicsWorld::TakeScale(ColliderState& s)
{
    Vector3 scale = s.transform->GetLossyScale();
    if (Same(scale, s.scale)) return;
    s.scale = scale;
    s.shapeDirty = true;
}

// The flag is lowered before the work starts. Lowered afterwards, it would wipe out a mark made
// during the rebuild, and the body could then be listed twice.
void PhysicsWorld::Rebuild(PhysicsBody& b)
{
    b.dirty = false;
    if (b.kind == PhysicsBody::Kind::Rigid)
        RebuildRigid(b);
    else
        RebuildSingle(b);
}

// Builds the object of a static, trigger or controller body from its one collider. The old object
// leaves the world and is freed first, so that BuildShape can replace a shape nothing in Bullet
// still uses.
void PhysicsWorld::RebuildSingle(PhysicsBody& b)
{
    RemoveFromWorld(b);
    b.object.reset();
    ColliderState& s = *b.single;
    TakeScale(s);
    if (s.shapeDirty || !s.shape) BuildShape(s);
    b.gameObject = s.collider->GetGameObject();
    b.transform = b.gameObject->GetTransform();
    b.layer = b.gameObject->GetLayer();
    if (!s.shape) return;  // nothing to simulate until the geometry is usable
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(s.shape.get());
    obj->setUserPointer(&b);
    int flags = obj->getCollisionFlags();
    // Place gives a Static body no owner, so an owner here means a trigger carried by a rigidbody.
    // It moves with that body and is therefore kinematic, like a controller, instead of static.
    bool moving = b.kind == PhysicsBody::Kind::Controller || s.owner;
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (b.kind == PhysicsBody::Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    if (moving) obj->setActivationState(DISABLE_DEACTIVATION);
    obj->setFriction(s.collider->GetFriction());
    obj->setRestitution(s.collider->GetBounciness());
    b.last = ShapePose(s);
    // Zero stands for never synced, so the next push looks at this body again even if its
    // transform stays put.
    SetSyncedAt(b, 0);
    obj->setWorldTransform(ToBt(b.last));
    obj->setInterpolationWorldTransform(obj->getWorldTransform());
    b.object = std::move(obj);
    AddToWorld(b);
}

// Replaces the Bullet body while keeping its motion: velocities and forces not yet used are read
// from the old one before it is freed and given to the new one at the end. The component's stored
// velocities count only when there is no old body.
void PhysicsWorld::RebuildRigid(PhysicsBody& b)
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
    b.transform = b.gameObject->GetTransform();
    b.layer = b.gameObject->GetLayer();

    const Transform* t = b.gameObject->GetTransform();
    Pose body = TransformPose(t);
    Quaternion inv = Quaternion::Inverse(body.rot);
    b.shapeChildren.clear();
    b.sole = nullptr;
    float totalVolume = 0.0f;
    Vector3 weighted;
    for (ColliderState* s : b.children) {
        TakeScale(*s);
        if (s->shapeDirty || !s->shape) BuildShape(*s);
        // A collider without a usable shape stays in `children` but not in `shapeChildren`, so a
        // later rebuild tries it again.
        if (!s->shape) continue;
        Pose world = ShapePose(*s);
        // The offset is taken in the body's rotated but unscaled frame, as the shapes carry the
        // scale themselves. For an unrotated body at x = 10, a collider at x = 12 gets a local x
        // of 2.
        s->local.pos = inv * (world.pos - body.pos);
        s->local.rot = (inv * world.rot).Normalized();
        b.shapeChildren.push_back(s);
        totalVolume += s->volume;
        weighted = weighted + s->local.pos * s->volume;
    }
    if (!b.shapeChildren.empty()) b.sole = b.shapeChildren[0]->collider;
    Vector3 com;
    // A centre set by the user is in local units and is scaled to world size. Otherwise it is the
    // mean of the shape positions weighted by volume: volume 1 at x = 0 and volume 3 at x = 2 give
    // 6 / 4 = 1.5. With no volume it stays at the body's origin.
    if (rbc->centerOfMassSet_)
        com = Vector3::Scale(t->GetLossyScale(), rbc->centerOfMass_);
    else if (totalVolume > 0.0f)
        com = weighted / totalVolume;
    b.com = ToBt(com);

    btCollisionShape* shape = nullptr;
    // A lone shape can be used directly only if it sits exactly at the centre of mass without
    // rotation, because Bullet takes a body's origin as its centre of mass. Anything else needs a
    // compound to hold the offset.
    if (b.shapeChildren.size() == 1 && Same(b.shapeChildren[0]->local.pos - com, Vector3::Zero()) &&
        Same(b.shapeChildren[0]->local.rot, Quaternion::Identity())) {
        shape = b.shapeChildren[0]->shape.get();
    } else if (!b.shapeChildren.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, int(b.shapeChildren.size()));
        for (ColliderState* s : b.shapeChildren) {
            // With the centre at x = 1.5, children at 0 and 2 land at -1.5 and 0.5. Children go in
            // the order of shapeChildren, and PushRigid uses the same index for both.
            Pose childPose{s->local.pos - com, s->local.rot};
            b.compound->addChildShape(ToBt(childPose), s->shape.get());
        }
        shape = b.compound.get();
    } else {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    }
    // The lone shape belongs to another object that happens to line up with the centre of mass.
    // There is no compound child to shift if that object moves, so PushRigid has to watch for it
    // and ask for a rebuild.
    b.soleShapeOffset = !b.compound && b.shapeChildren.size() == 1 && b.shapeChildren[0]->transform != t;

    bool kinematic = rbc->GetIsKinematic();
    // Bullet treats a body of zero mass as immovable; the kinematic flag added further down lets
    // the engine still place it.
    btScalar mass = kinematic ? btScalar(0) : btScalar(rbc->GetMass());
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (shape == b.empty.get()) {
            // A body without colliders still turns: give it the inertia of a small sphere.
            btScalar i = mass * btScalar(0.1);
            // A tenth of the mass equals 2/5 m r² for a sphere of radius 0.5, so a mass of 2 gives
            // 0.2 on each axis.
            inertia = btVector3(i, i, i);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    // No motion state is given: PushRigid and Pull carry the poses between Bullet and the
    // transform.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(&b);
    // Bullet's pose is that of the centre of mass, while the transform's is that of the object's
    // origin. Pull undoes this offset with the same `com`, so the two must change together.
    rb->setWorldTransform(btTransform(ToBt(body.rot), ToBt(body.pos + body.rot * com)));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    // Holds the transform's pose, not the one given to Bullet, since PushRigid compares it with
    // the transform.
    b.last = body;
    int flags = rb->getCollisionFlags();
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    // Without this flag, adding the body to the world would overwrite the gravity that
    // ApplySettings chooses for it.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!b.shapeChildren.empty()) {
        rb->setFriction(b.shapeChildren[0]->collider->GetFriction());
        rb->setRestitution(b.shapeChildren[0]->collider->GetBounciness());
    }
    b.object = std::move(rb);
    // Must come before the velocities are set, as it fills in the factors that zero them on frozen
    // axes.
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

// Copies the component's settings to the existing Bullet body without rebuilding it. It does
// nothing when there is no rigid object.
void PhysicsWorld::ApplySettings(PhysicsBody& b)
{
    btRigidBody* rb = b.Rb();
    if (!rb) return;
    Rigidbody* c = b.rigidbody;
    rb->setDamping(0, 0);  // drag is applied by the sync, in the engine's own form
    rb->setGravity(c->GetUseGravity() ? gravity : btVector3(0, 0, 0));
    RigidbodyConstraints k = c->GetConstraints();
    // A frozen axis gets factor 0 and a free one 1; Bullet multiplies forces and impulses by
    // these.
    auto free = [&](RigidbodyConstraints f) { return HasAny(k, f) ? btScalar(0) : btScalar(1); };
    rb->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                  free(RigidbodyConstraints::FreezePositionY),
                                  free(RigidbodyConstraints::FreezePositionZ)));
    rb->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                   free(RigidbodyConstraints::FreezeRotationY),
                                   free(RigidbodyConstraints::FreezeRotationZ)));
    // The factors act on later changes only, so motion already present along a newly frozen axis
    // is removed here.
    rb->setLinearVelocity(rb->getLinearVelocity() * rb->getLinearFactor());
    rb->setAngularVelocity(rb->getAngularVelocity() * rb->getAngularFactor());
    // The setting is a kinetic energy per unit of mass, e = v² / 2, and Bullet wants a speed, so v
    // = sqrt(2e): 0.005 becomes 0.1. A negative setting counts as 0 instead of giving NaN. The
    // same number limits linear and angular speed.
    float threshold = std::sqrt(2.0f * std::max(0.0f, c->GetSleepThreshold()));
    rb->setSleepingThresholds(threshold, threshold);
    if (c->GetIsKinematic()) {
        rb->setActivationState(DISABLE_DEACTIVATION);
    } else if (rb->getActivationState() == DISABLE_DEACTIVATION) {
        // Bullet's plain setActivationState ignores a change away from DISABLE_DEACTIVATION, so a
        // body that stops being kinematic could never sleep unless forced.
        rb->forceActivationState(ACTIVE_TAG);
    }
    if (c->GetCollisionDetectionMode() != CollisionDetectionMode::Discrete && rb->getCollisionShape()) {
        btVector3 lo, hi;
        rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = hi - lo;
        // The thinnest side decides when continuous detection starts, since a body can pass
        // through things once it moves about that far in a step. A box of 1 by 0.2 by 2 gets a
        // threshold of 0.1 and a swept radius of 0.08. A threshold of 0 turns the sweep off.
        btScalar smallest = std::min({ext.x(), ext.y(), ext.z()});
        rb->setCcdMotionThreshold(smallest * btScalar(0.5));
        rb->setCcdSweptSphereRadius(smallest * btScalar(0.4));
    } else {
        rb->setCcdMotionThreshold(0);
    }
}

// Walks from the collider's own object up to the root and returns the nearest rigidbody that has a
// body, or null. The lookup in rigidObjects spares a component search on each ancestor without
// one.
Rigidbody* PhysicsWorld::FindOwner(const Collider* c) const
{
    if (rigidObjects.empty()) return nullptr;
    for (Transform* t = c->GetTransform(); t; t = t->GetParent()) {
        GameObject* go = t->GetGameObject();
        if (!rigidObjects.contains(go)) continue;
        if (auto* rb = go->GetComponent<Rigidbody>(); rb && rb->body_) return rb;
    }
    return nullptr;
}

// Parts a collider from its body. A rigid body lives on with its other colliders and is queued for
// a rebuild; a body made for this collider alone is destroyed.
void PhysicsWorld::Detach(ColliderState& s)
{
    PhysicsBody* b = s.body;
    if (!b) return;
    SetBody(s, nullptr);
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
                // These lists described the compound just freed. With them emptied and
                // soleShapeOffset lowered, PushRigid cannot index a missing shape before the
                // rebuild fills them again.
                b->shapeChildren.clear();
                b->sole = nullptr;
                b->soleShapeOffset = false;
                if (was) AddToWorld(*b);
            }
        }
        MarkDirty(b);
    } else {
        // Unlinked first, so that DestroyBody does not detach this collider a second time.
        b->single = nullptr;
        b->sole = nullptr;
        DestroyBody(b);
    }
}

// Decides which body a collider belongs to: a solid collider under a rigidbody joins that body,
// while a controller, a trigger or a collider without an owner gets one of its own. A collider
// already in the right place stays there and at most has its body marked dirty.
void PhysicsWorld::Place(ColliderState& s)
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
    if (ownerChanged) ++sidesVersion;
    // Wheels never get a body. Their owner is enough for SimulateWheels, which works from
    // suspension rays.
    if (s.isWheel) return;
    bool wantChild = !s.isController && !c->IsTrigger() && ownerRb;
    if (wantChild) {
        if (s.body && s.body->kind == PhysicsBody::Kind::Rigid && s.body->rigidbody == ownerRb) {
            if (s.shapeDirty) MarkDirty(s.body);
            return;
        }
        Detach(s);
        // Not null, because FindOwner passes over rigidbodies that have no body.
        PhysicsBody* b = ownerRb->body_;
        SetBody(s, b);
        b->children.push_back(&s);
        MarkDirty(b);
        return;
    }
    PhysicsBody::Kind kind = s.isController   ? PhysicsBody::Kind::Controller
                             : c->IsTrigger() ? PhysicsBody::Kind::Trigger
                                              : PhysicsBody::Kind::Static;
    if (s.body && s.body->kind == kind && s.body->single == &s) {
        // The owner matters here because RebuildSingle picks static or kinematic by it.
        if (ownerChanged || s.shapeDirty) MarkDirty(s.body);
        return;
    }
    Detach(s);
    PhysicsBody* b = NewBody(kind, c->GetGameObject());
    b->single = &s;
    b->sole = s.collider;
    SetBody(s, b);
}

void PhysicsWorld::MarkShapeDirty(ColliderState& s)
{
    s.shapeDirty = true;
    if (s.body) MarkDirty(s.body);
}

// Brings bodies up to date in a fixed order: place new colliders, look for moved ones, rebuild,
// then push. Placing and looking mark bodies dirty, so both must come before the rebuild. A
// partial refresh leaves out the look and the push.
void PhysicsWorld::Refresh(bool full)
{
    while (!pendingPlace.empty()) {
        // The list is swapped out before it is walked, so an addition made meanwhile goes to the
        // next round instead of upsetting the iteration.
        std::vector<ColliderState*> list;
        list.swap(pendingPlace);
        for (ColliderState* s : list)
            if (!s->removing) Place(*s);
    }
    if (full) {
        // The bodies of other kinds than rigid that the push may have to sync: all but those this loop
        // finds still and synced since (StillSinceSync's test, made here where the record is at hand).
        pushSingles.clear();
        pushEpoch = bodyEpoch;
        // Nothing in this loop places a transform, and no collider comes or goes in it.
        const uint64_t now = Transform::PlacementCount();
        pushSinglesAt = now;
        // Placing a collider again keeps the collider lists as they are.
        ColliderWatch* const watched = watches.data();
        const size_t count = watches.size();
        // watches[i] describes colliders[i]; the two must keep the same order. The small record
        // lets unmoved scenery be passed over without touching the collider's full state.
        for (size_t i = 0; i < count; ++i) {
            ColliderWatch& w = watched[i];
            PhysicsBody* const single = w.single;
            if (w.removing) {
                if (single) pushSingles.push_back(single);
                continue;
            }
            // A new parent, like a new scale, stamps the transform or one of its ancestors: scenery
            // that nothing placed since the last look needs no second one.
            const uint64_t checked = w.checkedAt;
            if (!w.transform->PlacedSince(checked)) {
                w.stillAt = now;
                // Never synced (0) is also below `checked`, which is not 0 once the look found it still.
                if (single && w.singleSyncedAt < checked) pushSingles.push_back(single);
                continue;
            }
            if (single) pushSingles.push_back(single);
            w.checkedAt = now;
            ColliderState& s = *colliders[i];
            // A path that no longer matches means the collider or an ancestor has a new parent, so
            // its owner may differ and it is placed afresh.
            if (!PathValid(s)) {
                Place(s);
                // Moved within its body, its place in the compound changes too.
                if (s.body && s.body->kind == PhysicsBody::Kind::Rigid) MarkDirty(s.body);
                continue;
            }
            Vector3 scale = s.transform->GetLossyScale();
            if (!Same(scale, s.scale)) {
                s.scale = scale;
                MarkShapeDirty(s);
            }
        }
    }
    while (!dirtyBodies.empty()) {
        std::vector<PhysicsBody*> list;
        // DestroyBody removes a body from dirtyBodies but not from this local list, so nothing
        // called by Rebuild may destroy a body.
        list.swap(dirtyBodies);
        for (PhysicsBody* b : list) {
            Rebuild(*b);
            // A rebuilt body is synced again (its syncedAt is cleared).
            if (full && b->kind != PhysicsBody::Kind::Rigid) pushSingles.push_back(b);
        }
    }
    if (full) Push();
}

void PhysicsWorld::Push()
{
    // Bodies read their object's layer when they are built: between pushes, only a raised stamp can
    // have changed one.
    const bool layersMoved = LayerStamp::Now() != pushedLayers;
    pushedLayers = LayerStamp::Now();
    // The refresh listed the bodies other than rigid ones that may need a sync; the rigid ones are all
    // pushed. Both in the order of `bodies`, which is the order their boxes are renewed in. Without a
    // list that still holds (a layer to compare, bodies come or gone, something placed since), every
    // body is looked at; so is every body after a rigid one whose push placed its transform.
    size_t from = 0;
    if (!layersMoved && pushEpoch == bodyEpoch && pushSinglesAt == Transform::PlacementCount()) {
        // A body can be listed by both the look and its rebuild; sorting by index brings such
        // doubles together for removal.
        std::sort(pushSingles.begin(), pushSingles.end(),
                  [](const PhysicsBody* x, const PhysicsBody* y) { return x->index < y->index; });
        pushSingles.erase(std::unique(pushSingles.begin(), pushSingles.end()), pushSingles.end());
        const std::vector<PhysicsBody*>& rigid = RigidBodies();
        size_t r = 0, n = 0;
        // Merges two lists sorted by index: rigid bodies 0 and 3 with singles 1 and 2 are handled
        // as 0, 1, 2, 3, just as the full loop would.
        while (r < rigid.size() || n < pushSingles.size()) {
            const bool takeRigid =
                n == pushSingles.size() || (r < rigid.size() && rigid[r]->index < pushSingles[n]->index);
            PhysicsBody& b = takeRigid ? *rigid[r++] : *pushSingles[n++];
            if (!b.inWorld) continue;
            if (!takeRigid) {
                if (!StillSinceSync(b)) PushSingle(b);
                continue;
            }
            PushRigid(b);
            // A move target on a non-kinematic body writes its transform, which may carry other
            // colliders along. The list of singles no longer holds, so the full loop takes over
            // after this body.
            if (pushSinglesAt != Transform::PlacementCount()) {
                from = b.index + 1;
                break;
            }
        }
        // Leaving the merge early sets `from` to at least 1, so 0 means that every listed body was
        // handled.
        if (from == 0) return;
    }
    for (size_t i = from; i < bodies.size(); ++i) {
        PhysicsBody& b = *bodies[i];
        if (!b.inWorld) continue;
        if (layersMoved) {
            int layer = b.gameObject->GetLayer();
            if (layer != b.layer) {
                b.layer = layer;
                ReAdd(b);
            }
        }
        if (b.kind == PhysicsBody::Kind::Rigid)
            PushRigid(b);
        else if (!StillSinceSync(b))
            PushSingle(b);
    }
}

// Filters twice: first by placement stamp, collider centre and scale, then by the resulting pose.
// The stamp is recorded even if the pose turns out equal, so the next push can stop at the first
// test.
void PhysicsWorld::PushSingle(PhysicsBody& b)
{
    const ColliderState& s = *b.single;
    const Vector3 center = s.collider->GetCenter();
    if (!s.transform->PlacedSince(b.syncedAt) && Same(center, b.syncedCenter) && Same(s.scale, b.syncedScale)) return;
    SetSyncedAt(b, Transform::PlacementCount());
    b.syncedCenter = center;
    b.syncedScale = s.scale;
    Pose p = ShapePose(s);
    if (Same(p, b.last)) return;
    b.last = p;
    b.object->setWorldTransform(ToBt(p));
    b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
    UpdateBox(b.object.get());
}

void PhysicsWorld::PushRigid(PhysicsBody& b)
{
    btRigidBody* rb = b.Rb();
    Transform* t = b.transform;
    // Bullet derives a kinematic body's velocity from its interpolation pose to its world pose.
    // Going from x = 0 to x = 0.1 in a step of 0.02 makes 5 units per second, which is what pushes
    // the bodies it meets.
    if (b.kinematic) {
        const Pose now = TransformPose(t);
        const bool still = Same(now, b.last);
        // The body's frame at the transform's pose: worked out only where it is used, once.
        auto frame = [&] { return btTransform(ToBt(now.rot), ToBt(now.pos + now.rot * FromBt(b.com))); };
        if (b.hasMovePos || b.hasMoveRot) {
            // The world works out a kinematic body's velocity from where it was to where it is put.
            const btTransform from = still ? rb->getWorldTransform() : frame();
            // A part without a target keeps the transform's value. The target flags stay up until
            // Pull has written the reached pose to the transform.
            Pose target{b.hasMovePos ? b.movePos : now.pos, b.hasMoveRot ? b.moveRot.Normalized() : now.rot};
            btTransform to(ToBt(target.rot), ToBt(target.pos + target.rot * FromBt(b.com)));
            rb->setInterpolationWorldTransform(from);
            rb->setWorldTransform(to);
            UpdateBox(rb);
            return;
        }
        // Ends the motion of the last step; otherwise the body would keep that velocity while
        // standing still.
        rb->setInterpolationWorldTransform(rb->getWorldTransform());
        if (still) return;
        b.last = now;
        const btTransform to = frame();
        rb->setWorldTransform(to);
        // A transform set directly is a jump: both poses are equal, so the body gains no velocity
        // from it.
        rb->setInterpolationWorldTransform(to);
        UpdateBox(rb);
        return;
    }
    // For a body that is not kinematic a move target is just a placement: it goes into the
    // transform, and the comparison below carries it to Bullet.
    if (b.hasMovePos || b.hasMoveRot) {
        if (b.hasMovePos) t->SetPosition(b.movePos);
        if (b.hasMoveRot) t->SetRotation(b.moveRot);
        b.hasMovePos = b.hasMoveRot = false;
    }
    Pose now = TransformPose(t);
    // Pull stores the pose it wrote as the transform returns it, so a difference here comes from
    // the engine side and not from the simulation. The velocity is kept and the body is woken.
    if (!Same(now, b.last)) {
        b.last = now;
        btTransform to(ToBt(now.rot), ToBt(now.pos + now.rot * FromBt(b.com)));
        rb->setWorldTransform(to);
        rb->setInterpolationWorldTransform(to);
        rb->activate(true);
        UpdateBox(rb);
    }
    // Colliders on child objects may have been moved within the body.
    if (b.soleShapeOffset) {
        ColliderState* s = b.shapeChildren[0];
        Pose w = ShapePose(*s);
        Quaternion inv = Quaternion::Inverse(now.rot);
        // Refresh runs its rebuilds before the push, so this mark is acted on in the next refresh.
        if (!Same(inv * (w.pos - now.pos), s->local.pos) || !Same((inv * w.rot).Normalized(), s->local.rot))
            MarkDirty(&b);
    }
    if (b.compound) {
        Quaternion inv;
        bool haveInv = false;
        for (size_t i = 0; i < b.shapeChildren.size(); ++i) {
            ColliderState* s = b.shapeChildren[i];
            // Shapes on the body's own object move with it, so only those on other objects can
            // shift within the compound.
            if (s->transform == t) continue;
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

// Keeps the order of `bodies`, which the merge in Push needs. The list is refilled in place, so a
// reference to it holds only until bodies come or go.
const std::vector<PhysicsBody*>& PhysicsWorld::RigidBodies()
{
    if (rigidStale) {
        rigidBodies.clear();
        for (auto& b : bodies)
            if (b->kind == PhysicsBody::Kind::Rigid) rigidBodies.push_back(b.get());
        rigidStale = false;
    }
    return rigidBodies;
}

// Applies drag and the spin limit before the step and records the velocity each body enters it
// with; a sleeping body enters with zero.
void PhysicsWorld::PreStep(float dt)
{
    for (PhysicsBody* pb : RigidBodies()) {
        PhysicsBody& b = *pb;
        if (!b.inWorld) continue;
        btRigidBody* rb = b.Rb();
        if (b.kinematic || !rb->isActive()) {
            b.preVelocity = b.kinematic ? rb->getLinearVelocity() : btVector3(0, 0, 0);
            continue;
        }
        btVector3 v = rb->getLinearVelocity();
        btVector3 w = rb->getAngularVelocity();
        // Dividing slows the body without ever reversing it, however large the drag or the step. A
        // speed of 10 with drag 0.5 and a step of 0.02 becomes 10 / 1.01, about 9.9.
        if (b.drag > 0) v /= btScalar(1) + btScalar(b.drag * dt);
        if (b.angularDrag > 0) w /= btScalar(1) + btScalar(b.angularDrag * dt);
        btScalar maxW = b.maxAngularVelocity;
        // Comparing squares avoids a root for slow spins, and a body at rest never reaches the
        // division. A spin of 20 with a limit of 7 is scaled by 0.35.
        if (w.length2() > maxW * maxW) w *= maxW / w.length();
        rb->setLinearVelocity(v);
        rb->setAngularVelocity(w);
        b.preVelocity = v;
    }
}

void PhysicsWorld::Pull()
{
    // Placing transforms adds and frees no bodies, so the list holds throughout.
    for (PhysicsBody* pb : RigidBodies()) {
        PhysicsBody& b = *pb;
        if (!b.inWorld) continue;
        btRigidBody* rb = b.Rb();
        Transform* t = b.transform;
        if (b.kinematic) {
            // Without a target a kinematic body is where its transform put it, so there is nothing
            // to write back.
            if (!b.hasMovePos && !b.hasMoveRot) continue;
            b.hasMovePos = b.hasMoveRot = false;
        } else if (!rb->isActive()) {
            continue;
        }
        const btTransform& w = rb->getWorldTransform();
        Quaternion rot = FromBt(w.getRotation());
        // Goes back from the centre of mass to the object's origin, the reverse of the offset
        // added in PushRigid.
        Vector3 pos = FromBt(w.getOrigin()) - rot * FromBt(b.com);
        t->SetPosition(pos);
        t->SetRotation(rot);
        // Read back rather than copied from `pos` and `rot`, since passing through a parent may
        // round the values. The exact comparison in PushRigid would take such a difference for a
        // move.
        b.last = TransformPose(t);
    }
}

// Works in two passes: the first counts wheels and gathers a box per body, the second simulates
// each wheel with its final count. In one pass, the first wheel would be told of too few.
void PhysicsWorld::SimulateWheels(float dt)
{
    if (wheelsStale) {
        // In the order of the colliders, which is the order their forces add up in.
        wheelStates.clear();
        for (auto& s : colliders)
            if (s->isWheel) wheelStates.push_back(s.get());
        wheelsStale = false;
    }
    if (wheelStates.empty()) return;
    // Count each body's wheels first: every wheel carries its share of the body's mass. The box that
    // holds all of a body's suspension rays is grown on the way, so that the broadphase is walked once
    // per body instead of once per wheel.
    std::vector<WheelCollider*>& wheels = wheelsNow;
    wheelGroupCount = 0;
    wheels.clear();
    for (ColliderState* s : wheelStates) {
        auto* w = static_cast<WheelCollider*>(s->collider);
        wheels.push_back(w);
        if (!s->owner || !s->owner->body_) continue;
        WheelGroup* g = nullptr;
        for (size_t i = 0; i < wheelGroupCount; ++i)
            if (wheelGroups[i].body == s->owner) g = &wheelGroups[i];
        Vector3 origin, dir, unit;
        float maxDistance = 0, length = 0;
        w->SuspensionRay(origin, dir, maxDistance);
        bool casts = CastOf(dir, maxDistance, unit, length);
        btVector3 lo, hi;
        if (casts) SegmentBox(ToBt(origin), ToBt(unit), btScalar(length), lo, hi);
        if (!g) {
            if (wheelGroupCount == wheelGroups.size()) wheelGroups.emplace_back();
            g = &wheelGroups[wheelGroupCount++];
            g->body = s->owner;
            g->count = 0;
            g->near.version = 0;
            // Starts as an inverted box, so the first ray's box replaces it entirely and later
            // ones grow it.
            g->near.lo = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            g->near.hi = -g->near.lo;
        }
        ++g->count;
        if (casts) {
            g->near.lo.setMin(lo);
            g->near.hi.setMax(hi);
        }
    }
    for (WheelCollider* w : wheels) {
        ColliderState* s = w->state_;
        if (!s) continue;
        Rigidbody* rb = s->owner;
        // A wheel without a built owner body has nothing to push on and is lifted instead.
        if (!rb || !rb->body_) {
            w->Lift();
            continue;
        }
        WheelGroup* g = nullptr;
        for (size_t i = 0; i < wheelGroupCount; ++i)
            if (wheelGroups[i].body == rb) g = &wheelGroups[i];
        int count = g ? g->count : 1;
        // Gathered when first needed and again if anything in the broadphase changed since.
        if (g && g->near.version != treeVersion) GatherRayCandidates(g->near);
        // Set only for the length of this wheel's Simulate, as the candidates cover the rays of
        // this body alone.
        rayCandidates = g ? &g->near : nullptr;
        w->Simulate(*owner, *rb, count, dt);
        rayCandidates = nullptr;
    }
}

// ---- body access

Vector3 PhysicsBody::Velocity() const
{
    return FromBt(Rb()->getLinearVelocity());
}

// The refresh must come before Rb(), since a rebuild frees the old Bullet body and a pointer taken
// earlier would dangle. Kinematic bodies ignore the call, and a zero velocity does not wake a
// sleeping one.
void PhysicsBody::SetVelocity(Vector3 velocity)
{
    impl->Refresh(false);
    btRigidBody* rb = Rb();
    if (rigidbody->GetIsKinematic()) return;
    rb->setLinearVelocity(ToBt(velocity) * rb->getLinearFactor());
    if (velocity.SqrMagnitude() > 0) rb->activate(true);
}

Vector3 PhysicsBody::AngularVelocity() const
{
    return FromBt(Rb()->getAngularVelocity());
}

void PhysicsBody::SetAngularVelocity(Vector3 velocity)
{
    impl->Refresh(false);
    btRigidBody* rb = Rb();
    if (rigidbody->GetIsKinematic()) return;
    rb->setAngularVelocity(ToBt(velocity) * rb->getAngularFactor());
    if (velocity.SqrMagnitude() > 0) rb->activate(true);
}

// Force and Acceleration act over the next step, Impulse and VelocityChange at once. Acceleration
// is multiplied by the mass that Bullet divides by again: 3 on a mass of 4 is a force of 12. A
// zero force returns early and wakes nothing.
void PhysicsBody::AddForce(Vector3 force, ForceMode mode)
{
    impl->Refresh(false);
    btRigidBody* rb = Rb();
    if (rigidbody->GetIsKinematic() || force.SqrMagnitude() == 0) return;
    btVector3 f = ToBt(force);
    btScalar mass = rigidbody->GetMass();
    switch (mode) {
        case ForceMode::Force:
            rb->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            rb->applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            rb->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
            break;
    }
    rb->activate(true);
}

// The offset from the centre of mass makes the force turn the body as well. With `wake` false, a
// sleeping body drops the force instead of storing it.
void PhysicsBody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode, bool wake)
{
    impl->Refresh(false);
    btRigidBody* rb = Rb();
    if (rigidbody->GetIsKinematic() || force.SqrMagnitude() == 0) return;
    if (!wake && !rb->isActive()) return;
    btVector3 f = ToBt(force);
    btVector3 rel = ToBt(position) - rb->getCenterOfMassPosition();
    btScalar mass = rigidbody->GetMass();
    switch (mode) {
        case ForceMode::Force:
            rb->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            rb->applyForce(f * mass, rel);
            break;
        case ForceMode::Impulse:
            rb->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            rb->applyImpulse(f * mass, rel);
            break;
    }
    if (wake) rb->activate(true);
}

// Neither refreshes nor wakes: the body must already be built, and a sleeping one ignores the
// force.
void PhysicsBody::AddSteadyForceInStep(Vector3 force, Vector3 position)
{
    btRigidBody* rb = Rb();
    if (rigidbody->GetIsKinematic() || force.SqrMagnitude() == 0 || !rb->isActive()) return;
    rb->applyForce(ToBt(force), ToBt(position) - rb->getCenterOfMassPosition());
}

void PhysicsBody::AddTorque(Vector3 torque, ForceMode mode)
{
    impl->Refresh(false);
    btRigidBody* rb = Rb();
    if (rigidbody->GetIsKinematic() || torque.SqrMagnitude() == 0) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // An angular acceleration whatever the inertia: torque = inertia * acceleration.
            btVector3 local = rb->getWorldTransform().getBasis().transpose() * t;
            btVector3 inv = rb->getInvInertiaDiagLocal();
            btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                             inv.z() > 0 ? local.z() / inv.z() : 0);
            rb->applyTorque(rb->getWorldTransform().getBasis() * scaled);
            break;
        }
        case ForceMode::Impulse:
            rb->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
            break;
    }
    rb->activate(true);
}

Vector3 PhysicsBody::PointVelocity(Vector3 worldPoint) const
{
    btRigidBody* rb = Rb();
    return FromBt(rb->getVelocityInLocalPoint(ToBt(worldPoint) - rb->getCenterOfMassPosition()));
}

Vector3 PhysicsBody::WorldCenterOfMass() const
{
    impl->Refresh(false);
    return FromBt(Rb()->getCenterOfMassPosition());
}

// Undoes the scale that RebuildRigid applied: a centre at 1 under scale 2 is 0.5 locally. An axis
// scaled to zero gives 0 instead of a division by zero.
Vector3 PhysicsBody::LocalCenterOfMass() const
{
    impl->Refresh(false);
    Vector3 s = gameObject->GetTransform()->GetLossyScale();
    Vector3 c = FromBt(com);
    return Vector3(s.x != 0 ? c.x / s.x : 0, s.y != 0 ? c.y / s.y : 0, s.z != 0 ? c.z / s.z : 0);
}

void PhysicsBody::SetSleeping(bool sleeping)
{
    impl->Refresh(false);
    btRigidBody* rb = Rb();
    if (rigidbody->GetIsKinematic()) return;
    if (sleeping) {
        // Cleared so that the body does not resume its old motion when something wakes it.
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->forceActivationState(ISLAND_SLEEPING);
    } else {
        rb->activate(true);
    }
}

bool PhysicsBody::Sleeping() const
{
    return Rb()->getActivationState() == ISLAND_SLEEPING;
}

// Only records the target; PushRigid uses it at the next push. A null argument leaves that part as
// it was, and a later call replaces an earlier target.
void PhysicsBody::SetMoveTarget(const Vector3* position, const Quaternion* rotation)
{
    if (position) {
        hasMovePos = true;
        movePos = *position;
    }
    if (rotation) {
        hasMoveRot = true;
        moveRot = *rotation;
    }
}

// The mass a push at this point along this direction would feel. Through the centre of mass 2 the
// denominator is 0.5 and the result 2; off centre the body also turns, so the result is smaller.
// An immovable body or a direction of almost no length gives 0.
float PhysicsBody::EffectiveMass(Vector3 worldPoint, Vector3 direction) const
{
    btRigidBody* rb = Rb();
    if (rb->getInvMass() == 0) return 0.0f;
    btVector3 n = ToBt(direction);
    if (n.length2() < 1e-12) return 0.0f;
    n.normalize();
    btScalar denom = rb->computeImpulseDenominator(ToBt(worldPoint), n);
    return denom > 0 ? float(1.0 / denom) : 0.0f;
}

// Needs a built body, as Rb() is used without a check. Waking it lets changes such as gravity take
// effect on a sleeping body.
void PhysicsBody::RefreshSettings()
{
    impl->ApplySettings(*this);
    if (!rigidbody->GetIsKinematic()) Rb()->activate(true);
}

}  // namespace engine
