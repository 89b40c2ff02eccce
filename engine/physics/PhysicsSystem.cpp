/*
 * Runs the simulated world behind the components: it steps it, applies settings, and takes bodies
 * and colliders in and out. The state lives in a PhysicsWorld owned through `impl_`, while
 * components hold raw pointers into it (`state_`, `body_`) that are null when they are not in the
 * simulation. Changes to membership are recorded first and then worked in by Refresh, which runs
 * at the start of each step and at once where a caller needs the result. Removing a collider runs
 * user callbacks, so the order of steps there matters most.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

// The first system constructed holds this until it is destroyed; a later one does not replace it,
// nor does it take over afterwards.
PhysicsSystem* PhysicsSystem::current_ = nullptr;

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings) : impl_(std::make_unique<PhysicsWorld>(this))
{
    if (!current_) current_ = this;
    ApplySettings(settings);
}

PhysicsSystem::~PhysicsSystem()
{
    // The world goes first, so anything its teardown calls still finds this system through
    // Current().
    impl_.reset();
    if (current_ == this) current_ = nullptr;
}

void PhysicsSystem::OnFixedStep(float fixedDelta)
{
    PhysicsWorld& m = *impl_;
    // A zero or negative step returns before the step counter moves, so nothing is simulated or
    // delivered.
    if (fixedDelta <= 0) return;
    ++m.step;
    m.Refresh(true);
    m.PreStep(fixedDelta);
    m.SimulateWheels(fixedDelta);
    // With zero substeps Bullet advances by exactly `fixedDelta` in one step, instead of splitting
    // the time into its own fixed ticks.
    m.world->stepSimulation(fixedDelta, 0);
    ++m.treeVersion;  // the step renews boxes and reshapes the tree
    // Poses go out to the transforms before the callbacks run, so a contact callback reads where
    // things are after this step.
    m.Pull();
    m.CollectContacts();
    m.DeliverContacts();
}

void PhysicsSystem::OnComponentDestroyed(Component* component)
{
    // The casts' answer depends on the dynamic type alone: worked out once per type.
    using Kind = PhysicsWorld::RoomKind;
    // Neither is only a placeholder for a new type, replaced just below. Components of other types
    // then cost one lookup instead of two casts.
    auto [it, added] = impl_->roomKinds.try_emplace(&typeid(*component), Kind::Neither);
    if (added)
        it->second = dynamic_cast<Collider*>(component)    ? Kind::Collider
                     : dynamic_cast<Rigidbody*>(component) ? Kind::Rigidbody
                                                           : Kind::Neither;
    if (it->second == Kind::Neither) return;
    if (it->second == Kind::Collider) {
        auto* c = static_cast<Collider*>(component);
        // Null when the collider never entered the simulation or has already left it; there is
        // nothing to undo then.
        if (ColliderState* s = c->state_) {
            if (s->removing) {
                // Destroyed by a callback of its own removal: that removal finishes without it.
                c->state_ = nullptr;
                ++impl_->sidesVersion;
            } else {
                RemoveCollider(c);
            }
        }
    } else {
        auto* rb = static_cast<Rigidbody*>(component);
        if (rb->body_) RemoveRigidbody(rb);
    }
}

void PhysicsSystem::SetOwnLeafMovesForTesting(bool on)
{
    SetOwnLeafMoves(on);
}

void PhysicsSystem::SetOpenPairSearchForTesting(bool on)
{
    SetOpenPairSearch(on);
}

void PhysicsSystem::OpenPairSearchesForTesting(uint64_t& tested, uint64_t& walked)
{
    OpenPairSearches(tested, walked);
}

void PhysicsSystem::SetRestingLeafCellsForTesting(bool on)
{
    SetRestingLeafCells(on);
}

void PhysicsSystem::RestingLeafSearchesForTesting(uint64_t& filed, uint64_t& walked)
{
    RestingLeafSearches(filed, walked);
}

void PhysicsSystem::SetTurnReuseForTesting(bool on)
{
    // A static of the world type, so the switch affects every PhysicsSystem in the process until
    // it is set back.
    PhysicsWorld::World::reuseTurns = on;
}

uint64_t PhysicsSystem::TurnsReusedForTesting()
{
    return PhysicsWorld::World::turnsReused;
}

void PhysicsSystem::SetStaySilenceForTesting(bool on)
{
    PhysicsWorld::rememberSilence = on;
}

uint64_t PhysicsSystem::SilentStaysSkippedForTesting()
{
    return PhysicsWorld::silentStaysSkipped;
}

namespace {

// Folds `n` raw bytes into `h` by xor and multiply, wrapping at 64 bits. Both the order and the
// exact bits count: 0.0 and -0.0 give different digests although they compare equal.
void Digest(uint64_t& h, const void* p, size_t n)
{
    const auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
}

// Walks the tree depth first, parent before children, so swapping two children changes the digest
// even if the boxes stay the same.
void DigestTree(uint64_t& h, const btDbvtNode* n)
{
    if (!n) {
        Digest(h, "-", 1);
        return;
    }
    // Three scalars only: btVector3 carries a fourth that is no part of the box.
    Digest(h, &n->volume.Mins().x(), 3 * sizeof(btScalar));
    Digest(h, &n->volume.Maxs().x(), 3 * sizeof(btScalar));
    if (n->isleaf()) {
        // The proxy's id is hashed rather than its address, which would differ between two
        // otherwise equal worlds.
        Digest(h, &static_cast<const btBroadphaseProxy*>(n->data)->m_uniqueId, sizeof(int));
        return;
    }
    DigestTree(h, n->childs[0]);
    DigestTree(h, n->childs[1]);
}

}  // namespace

uint64_t PhysicsSystem::BroadphaseDigestForTesting() const
{
    const btDbvtBroadphase& bp = *impl_->broadphase;
    uint64_t h = 1469598103934665603ull;
    DigestTree(h, bp.m_sets[0].m_root);
    DigestTree(h, bp.m_sets[1].m_root);
    Digest(h, &bp.m_cid, sizeof bp.m_cid);
    // Pairs are hashed in the order the cache holds them, so the same pairs in another order count
    // as a difference.
    const btBroadphasePairArray& pairs = bp.m_paircache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        Digest(h, &pairs[i].m_pProxy0->m_uniqueId, sizeof(int));
        Digest(h, &pairs[i].m_pProxy1->m_uniqueId, sizeof(int));
    }
    return h;
}

btDbvtBroadphase* PhysicsSystem::NewBroadphaseForTesting()
{
    return new RenewingBroadphase();
}

// ---- settings

Vector3 PhysicsSystem::GetGravity() const
{
    return FromBt(impl_->gravity);
}

void PhysicsSystem::SetGravity(Vector3 gravity)
{
    PhysicsWorld& m = *impl_;
    m.gravity = ToBt(gravity);
    m.world->setGravity(m.gravity);
    // Bodies not yet built have no object and are passed over. The others are woken, because
    // Bullet does not move a sleeping body and it would hang at rest under the new gravity.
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
    PhysicsWorld& m = *impl_;
    // One row is enough to detect a change because the matrix is symmetric. Ignoring layers 3 and
    // 8 clears bit 8 of row 3 and bit 3 of row 8; if row 3 comes out the same, the costly
    // re-adding of all bodies is skipped.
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
    // An invalid layer quietly answers false here, while the setter logs an error.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !impl_->LayersTouch(layer1, layer2);
}

void PhysicsSystem::IgnoreCollision(Collider* a, Collider* b, bool ignore)
{
    if (!a || !b || a == b) return;
    PhysicsWorld& m = *impl_;
    bool has = m.Ignored(a, b);
    // Stops a pair from being listed twice, and spares the re-adding below when nothing changes.
    if (ignore == has) return;
    if (ignore)
        m.ignoredPairs.emplace_back(a, b);
    else
        std::erase_if(m.ignoredPairs,
                      [&](auto& p) { return (p.first == a && p.second == b) || (p.first == b && p.second == a); });
    // Putting the bodies back in makes the broadphase judge their pairs anew. A collider outside
    // the simulation has no body to re-add, but the pair is still recorded.
    for (Collider* c : {a, b})
        if (c->state_ && c->state_->body) m.ReAdd(*c->state_->body);
}

bool PhysicsSystem::GetIgnoreCollision(Collider* a, Collider* b) const
{
    return impl_->Ignored(a, b);
}

int PhysicsSystem::NameToLayer(std::string_view name) const
{
    // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
    // of them. If two layers share a name, the lower number wins.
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
    // Automatic transform syncing is not part of PhysicsSettings, so neither this snapshot nor
    // ApplySettings covers it.
    PhysicsSettings out;
    out.gravity = GetGravity();
    out.layerNames = impl_->layerNames;
    out.collisionMatrix = impl_->matrix;
    out.queriesHitTriggers = queriesHitTriggers_;
    return out;
}

void PhysicsSystem::ApplySettings(const PhysicsSettings& settings)
{
    PhysicsWorld& m = *impl_;
    m.layerNames = settings.layerNames;
    // Taken as given, so the caller must supply a symmetric matrix. It has to be in place before
    // the bodies are re-added below, as their pairs are judged by it.
    m.matrix = settings.collisionMatrix;
    queriesHitTriggers_ = settings.queriesHitTriggers;
    SetGravity(settings.gravity);
    for (auto& b : m.bodies) m.ReAdd(*b);
}

// ---- membership

void PhysicsSystem::AddRigidbody(Rigidbody* body)
{
    if (!body || body->body_) return;
    PhysicsWorld& m = *impl_;
    PhysicsBody* b = m.NewBody(PhysicsBody::Kind::Rigid, body->GetGameObject());
    b->rigidbody = body;
    b->MirrorSettings();
    body->body_ = b;
    ++m.sidesVersion;
    // Colliders already in the simulation may now belong to this body, so they queue for placing
    // again. Those without state are placed when they are added themselves.
    for (Collider* c : body->GetGameObject()->GetComponentsInChildren<Collider>(true))
        if (c->state_ && !c->state_->removing) m.pendingPlace.push_back(c->state_);
    // Build at once so the body can be pushed and read before the next step.
    m.Refresh(false);
}

void PhysicsSystem::RemoveRigidbody(Rigidbody* body)
{
    if (!body || !body->body_) return;
    PhysicsWorld& m = *impl_;
    PhysicsBody* b = body->body_;
    // The simulated velocities are saved on the component before the body that holds them is
    // destroyed. A body that was never built has none to save.
    if (btRigidBody* rb = b->Rb()) {
        body->velocity_ = FromBt(rb->getLinearVelocity());
        body->angularVelocity_ = FromBt(rb->getAngularVelocity());
    }
    // Cuts the colliders loose before DestroyBody, so none keeps a pointer to the dead body.
    for (ColliderState* s : b->children) m.SetBody(*s, nullptr);
    b->children.clear();
    ++m.sidesVersion;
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
    PhysicsWorld& m = *impl_;
    auto s = std::make_unique<ColliderState>();
    s->collider = collider;
    s->transform = collider->GetTransform();
    s->isWheel = dynamic_cast<WheelCollider*>(collider) != nullptr;
    s->isController = dynamic_cast<CharacterController*>(collider) != nullptr;
    // The slot is shared by `colliders` and `watches`, which must stay parallel: entry i of both
    // belongs to the same collider.
    s->index = m.colliders.size();
    s->scale = collider->GetTransform()->GetLossyScale();
    // The world owns the state; the component only borrows this pointer, and RemoveCollider clears
    // it.
    collider->state_ = s.get();
    ++m.sidesVersion;
    ColliderState* raw = s.get();
    m.colliders.push_back(std::move(s));
    m.watches.push_back({.transform = raw->transform});
    m.wheelsStale = true;
    m.Place(*raw);
}

void PhysicsSystem::RemoveCollider(Collider* collider)
{
    ColliderState* s = collider ? collider->state_ : nullptr;
    if (!s || s->removing) return;
    PhysicsWorld& m = *impl_;
    // Guards against re-entry: if an exit callback removes this collider again, that call returns
    // at once, and if it destroys the component, OnComponentDestroyed only clears the pointer.
    // Body changes made meanwhile do not queue it for placing either.
    s->removing = true;
    m.watches[s->index].removing = true;
    // A callback of the exits below may free the collider; the handle tells.
    Ref<Collider> handle(collider);
    // Out of the world first, so nothing a callback asks finds it; then its contacts end.
    m.Detach(*s);
    std::erase(m.pendingPlace, s);
    m.EndContactsOf(collider);
    if (Collider* live = handle.GetUntilFreed()) live->state_ = nullptr;
    ++m.sidesVersion;
    // Ignored pairs hold raw pointers, so they end with the membership; a collider added again
    // starts without them.
    std::erase_if(m.ignoredPairs, [&](auto& p) { return p.first == collider || p.second == collider; });
    // Read only after the callbacks, since they may have removed other colliders and so moved this
    // one to another slot.
    size_t i = s->index;
    std::unique_ptr<ColliderState> dead = std::move(m.colliders[i]);
    m.wheelsStale = true;
    // Fills the gap with the last entry instead of shifting the rest. With 5 colliders, removing
    // slot 1 moves slot 4 there, sets its index to 1 and leaves 4 entries in both arrays.
    if (i + 1 != m.colliders.size()) {
        m.colliders[i] = std::move(m.colliders.back());
        m.colliders[i]->index = i;
        m.watches[i] = m.watches.back();
    }
    m.colliders.pop_back();
    m.watches.pop_back();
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
    // Controllers are exempt, so their trigger flag never causes a swap. The removal frees the
    // state `s` refers to, which is why this branch returns without touching it again.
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
    PhysicsWorld& m = *impl_;
    // Pending placements are settled first, since they can change which body the collider belongs
    // to.
    m.Refresh(false);
    ColliderState& s = *collider->state_;
    // Colliders in a rigid body are left out because they share the pose of that body; a single
    // shape can be moved alone.
    if (s.body && s.body->inWorld && s.body->kind != PhysicsBody::Kind::Rigid) m.PushSingle(*s.body);
}

}  // namespace engine
