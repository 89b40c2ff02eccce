#include <algorithm>

#include "engine/core/ChangeStamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

bool TakesContacts(Component* c)
{
    // The room's own components take no contact callbacks; skipping them keeps delivery cheap.
    return dynamic_cast<Behaviour*>(c) && !dynamic_cast<Collider*>(c) && !dynamic_cast<Rigidbody*>(c);
}

}  // namespace

ContactPair* PhysicsWorld::FindOrAddPair(Collider* a, Collider* b, bool trigger)
{
    if (ContactPair* found = livePairs.Find(a->GetHandle(), b->GetHandle())) return found;
    auto p = std::make_unique<ContactPair>();
    p->a = a;
    p->b = b;
    p->trigger = trigger;
    ContactPair* raw = p.get();
    pairs.push_back(std::move(p));
    livePairs.Insert(a->GetHandle(), b->GetHandle(), raw);
    return raw;
}

void PhysicsWorld::KillPair(ContactPair& p)
{
    if (p.dead) return;
    p.dead = true;
    livePairs.Erase(p.a.GetHandle(), p.b.GetHandle());
    pairsNeedCompaction = true;
}

void PhysicsWorld::CompactPairs()
{
    if (!pairsNeedCompaction || delivering) return;
    pairsNeedCompaction = false;
    std::erase_if(pairs, [](const std::unique_ptr<ContactPair>& p) { return p->dead; });
}

btVector3 PhysicsWorld::VelocityOf(const Collider* c) const
{
    const ColliderState* s = c->state_;
    if (s && s->owner && s->owner->body_) return s->owner->body_->preVelocity;
    if (s && s->isController) return ToBt(static_cast<const CharacterController*>(c)->GetVelocity());
    return btVector3(0, 0, 0);
}

btVector3 PhysicsWorld::VelocityOf(const PhysicsBody* b, const Collider* c) const
{
    // The colliders of a body (whose component's record it is) move with it: its velocity is at hand.
    if (b->kind == PhysicsBody::Kind::Rigid && b->rigidbody && c->state_ && c->state_->owner == b->rigidbody)
        return b->preVelocity;
    return VelocityOf(c);
}

void PhysicsWorld::AddPoints(ContactPair& p, const btPersistentManifold& m, bool swap)
{
    const int count = m.getNumContacts();
    for (int j = 0; j < count && p.points.size() < kMaxPointsPerPair; ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        Vector3 n = FromBt(pt.m_normalWorldOnB);
        p.points.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5)),
                            swap ? n * -1.0f : n, float(pt.getDistance()), float(pt.getAppliedImpulse())});
    }
}

void PhysicsWorld::TakeDetails()
{
    for (const PendingDetails& d : pendingDetails) {
        ContactPair& p = *d.pair;
        if (!p.detailsPending) continue;
        p.detailsPending = false;
        btVector3 v0 = VelocityOf(d.body[0], d.body[0]->sole), v1 = VelocityOf(d.body[1], d.body[1]->sole);
        p.relativeVelocity = FromBt(d.swap ? v0 - v1 : v1 - v0);
        if (d.points) AddPoints(p, *d.manifold, d.swap);
    }
    pendingDetails.clear();
}

void PhysicsWorld::CollectContacts()
{
    // Details left from the last step were never asked for; their pairs are collected again below.
    for (const PendingDetails& d : pendingDetails) d.pair->detailsPending = false;
    pendingDetails.clear();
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
            Collider* c0 = b0->sole;
            Collider* c1 = b1->sole;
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
                // The pair's first manifold this step: its details wait until a delivery asks.
                p->lastStep = step;
                p->points.clear();
                p->detailsPending = true;
                pendingDetails.push_back({p, m, {b0, b1}, swap, !trigger});
                continue;
            }
            // Another manifold for the same pair: what came before it is read first, in order.
            if (p->detailsPending) TakeDetails();
            if (trigger) continue;
            AddPoints(*p, *m, swap);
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
            if (p->detailsPending) TakeDetails();
            cached = p;
            cachedA = a;
            cachedB = b;
            if (p->lastStep != step) {
                p->lastStep = step;
                p->points.clear();
                btVector3 v0 = VelocityOf(b0, c0), v1 = VelocityOf(b1, c1);
                p->relativeVelocity = FromBt(swap ? v0 - v1 : v1 - v0);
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

void PhysicsWorld::DeliverContacts()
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

Rigidbody* PhysicsWorld::AttachedOf(const Collider* c)
{
    return c->state_ ? c->state_->owner : nullptr;
}

PhysicsWorld::ReceiverType PhysicsWorld::ReceiverTypeOf(Component* c)
{
    const TypeInfo* t = c->GetType();
    if (t)
        for (const ReceiverType& r : receiverTypes)
            if (r.type == t) return r;
    ReceiverType r;
    r.type = t;
    r.takes = TakesContacts(c);
    // An unregistered type may have stays of its own: it counts as listening.
    r.triggerStay = r.takes && (!t || t->hasTriggerStay);
    r.collisionStay = r.takes && (!t || t->hasCollisionStay);
    if (t) receiverTypes.push_back(r);
    return r;
}

bool PhysicsWorld::IsReceiver(Component* c)
{
    return ReceiverTypeOf(c).takes;
}

bool PhysicsWorld::SideHearsStay(Collider* self, bool trigger) const
{
    auto hears = [&](GameObject* go, const ReceiverCache* cache) {
        if (!cache || cache->object != go->GetHandle() || cache->version != go->ComponentsVersion()) return true;
        return trigger ? cache->triggerStay : cache->collisionStay;
    };
    GameObject* go = self->GetGameObject();
    if (hears(go, self->state_ ? &self->state_->receivers : nullptr)) return true;
    Rigidbody* rb = AttachedOf(self);
    return rb && rb->GetGameObject() != go && hears(rb->GetGameObject(), rb->body_ ? &rb->body_->receivers : nullptr);
}

uint32_t PhysicsWorld::StaySilence()
{
    // The engine raises the stamp for every component it attaches or frees.
    const uint64_t stamp = ChangeStamp::Now();
    if (stamp != silenceStamp || sidesVersion != silenceSides) {
        silenceStamp = stamp;
        silenceSides = sidesVersion;
        if (++silence == 0) {
            // Wrapped: no pair may take an old count for the new one.
            for (auto& p : pairs) p->silentAt = 0;
            silence = 1;
        }
    }
    return silence;
}

void PhysicsWorld::AddReceivers(GameObject* go, ReceiverCache* cache, std::vector<Ref<Behaviour>>& out)
{
    if (!go || go->IsDestroyed() || !go->ActiveInHierarchy()) return;
    if (!cache) {
        for (Component* c : go->GetAllComponents())
            if (IsReceiver(c)) out.emplace_back(static_cast<Behaviour*>(c));
        return;
    }
    if (cache->stamp != deliveryStamp) {
        // A component destroyed since the list was made reads as null through its handle, so only an
        // added or freed one calls for a new list.
        if (cache->object != go->GetHandle() || cache->version != go->ComponentsVersion()) {
            cache->list.clear();
            cache->triggerStay = cache->collisionStay = false;
            for (Component* c : go->GetAllComponents()) {
                ReceiverType r = ReceiverTypeOf(c);
                if (!r.takes) continue;
                cache->list.emplace_back(static_cast<Behaviour*>(c));
                cache->triggerStay = cache->triggerStay || r.triggerStay;
                cache->collisionStay = cache->collisionStay || r.collisionStay;
            }
            cache->object = go->GetHandle();
            cache->version = go->ComponentsVersion();
            ++sidesVersion;
        }
        cache->stamp = deliveryStamp;
    }
    out.insert(out.end(), cache->list.begin(), cache->list.end());
}

void PhysicsWorld::CollectReceivers(Collider* self, std::vector<Ref<Behaviour>>& out)
{
    out.clear();
    GameObject* go = self->GetGameObject();
    AddReceivers(go, self->state_ ? &self->state_->receivers : nullptr, out);
    if (Rigidbody* rb = AttachedOf(self); rb && rb->GetGameObject() != go)
        AddReceivers(rb->GetGameObject(), rb->body_ ? &rb->body_->receivers : nullptr, out);
}

Collision PhysicsWorld::MakeCollision(const ContactPair& p, int side, Collider* self, Collider* other, bool withPoints)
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

void PhysicsWorld::EndDelivery()
{
    // Pairs may be freed below: details nobody asked for in the batch are not asked for after it.
    if (--delivering == 0) {
        for (const PendingDetails& d : pendingDetails) d.pair->detailsPending = false;
        pendingDetails.clear();
    }
    CompactPairs();
}

void PhysicsWorld::Deliver(ContactPair& p, ContactEvent e)
{
    // After its enter a pair's sides only stop taking stays (at the exit, which ends it): a stay found
    // unheard is unheard again while nothing either side's answer is read from has changed.
    const uint32_t silent = e == ContactEvent::Stay && rememberSilence ? StaySilence() : 0;
    if (silent != 0 && p.silentAt == silent) {
        ++silentStaysSkipped;
        return;
    }
    Collider* a = p.A();
    Collider* b = p.B();
    if (!a || !b) return;
    if (e == ContactEvent::Enter && (a->IsDestroyed() || b->IsDestroyed())) return;
    // A stay that neither side hears (as the walk below finds side by side) is over before a list is lent.
    if (e == ContactEvent::Stay && !(p.entered[0] && SideHearsStay(a, p.trigger)) &&
        !(p.entered[1] && SideHearsStay(b, p.trigger))) {
        p.silentAt = silent;
        return;
    }
    struct Lent {
        PhysicsWorld& world;
        std::unique_ptr<std::vector<Ref<Behaviour>>> list;
        explicit Lent(PhysicsWorld& w) : world(w)
        {
            if (world.spareReceiverLists.empty()) {
                list = std::make_unique<std::vector<Ref<Behaviour>>>();
            } else {
                list = std::move(world.spareReceiverLists.back());
                world.spareReceiverLists.pop_back();
            }
        }
        ~Lent()
        {
            list->clear();
            world.spareReceiverLists.push_back(std::move(list));
        }
    } lent(*this);
    std::vector<Ref<Behaviour>>& receivers = *lent.list;
    // Whether a side was freed inside a callback; only a callback frees anything, so the sides are
    // looked up again only after one ran.
    size_t callbacks = 0, checkedAt = 0;
    auto sideFreed = [&] {
        if (callbacks == checkedAt) return false;
        checkedAt = callbacks;
        return !p.A() || !p.B();
    };
    for (int side = 0; side < 2; ++side) {
        if (p.dead && e != ContactEvent::Exit) return;  // the pair ended inside a callback
        Collider* self = side == 0 ? a : b;
        Collider* other = side == 0 ? b : a;
        if (sideFreed()) return;
        if (e == ContactEvent::Enter)
            p.entered[side] = true;
        else if (!p.entered[side])
            continue;
        if (e == ContactEvent::Exit) p.entered[side] = false;
        // A stay nobody on this side has a callback for calls nothing but empty functions.
        if (e == ContactEvent::Stay && !SideHearsStay(self, p.trigger)) continue;
        // An exit inside a callback of this side's enter goes to those that heard the enter.
        size_t limit = SIZE_MAX;
        if (e == ContactEvent::Exit && p.entering[side]) {
            receivers = *p.entering[side];
            limit = p.enteredCount[side];
        } else {
            CollectReceivers(self, receivers);
        }
        if (receivers.empty()) continue;
        // Before the first callback of the batch, which may move, push or free what they are read from.
        if (!pendingDetails.empty()) TakeDetails();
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
            if (sideFreed()) return;
            if (e == ContactEvent::Enter) p.enteredCount[side] = i + 1;
            if (p.trigger) {
                if (e == ContactEvent::Enter)
                    r->OnTriggerEnter(other);
                else if (e == ContactEvent::Stay)
                    r->OnTriggerStay(other);
                else
                    r->OnTriggerExit(other);
            } else {
                if (e == ContactEvent::Enter)
                    r->OnCollisionEnter(collision);
                else if (e == ContactEvent::Stay)
                    r->OnCollisionStay(collision);
                else
                    r->OnCollisionExit(collision);
            }
            ++callbacks;
            if (p.dead && e != ContactEvent::Exit) return;
        }
    }
}

void PhysicsWorld::EndContactsOf(Collider* c)
{
    std::vector<ContactPair*> ending;
    for (auto& p : pairs)
        if (!p->dead && (p->a.GetHandle() == c->GetHandle() || p->b.GetHandle() == c->GetHandle()))
            ending.push_back(p.get());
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

}  // namespace engine
