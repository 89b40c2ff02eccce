/*
 * Connects a collider component to the current PhysicsSystem. Enabling and disabling add and
 * remove it, setters store a limited value and report the change through ShapeChanged, and queries
 * are forwarded to the system, with a plain fallback when there is none.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::Reflect(TypeBuilder<Collider>& t)
{
    t.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::GetCenter, &Collider::SetCenter)
        .Property("friction", &Collider::GetFriction, &Collider::SetFriction)
        .Property("bounciness", &Collider::GetBounciness, &Collider::SetBounciness);
}

Collider::~Collider() = default;

void Collider::OnEnable()
{
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddCollider(this);
}

void Collider::OnDisable()
{
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger)
{
    // Setting the same value again must not disturb the simulation, so it leaves before
    // ShapeChanged.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center)
{
    center_ = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction)
{
    friction_ = std::max(friction, 0.0f);
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness)
{
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    ShapeChanged();
}

void Collider::ShapeChanged()
{
    // state_ is null while the collider takes no part, so setters can run before it is enabled;
    // the new value is stored and nothing is notified.
    if (!state_) return;
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->ColliderChanged(this);
}

Bounds Collider::GetBounds() const
{
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s || !state_) return Bounds(GetTransform()->GetPosition(), Vector3::Zero());
    return s->ColliderBounds(this);
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    PhysicsSystem* s = PhysicsSystem::Current();
    // Null has two meanings here: a static collider, or one that is out of the simulation.
    return s && state_ ? s->AttachedRigidbody(this) : nullptr;
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const
{
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->RaycastCollider(this, origin, direction, maxDistance, &hit);
}

}  // namespace engine
