/*
 * Keeps a body's settings and velocities in the component's own fields and passes changes on to
 * the simulated body while body_ is set. Some setters tell the body directly through
 * MirrorSettings or RefreshSettings; others, such as mass and centre of mass, go through Changed
 * to the current PhysicsSystem. Velocity reads prefer the live body and fall back to the fields,
 * while position and rotation go through the transform. Forces need a body and are dropped without
 * one.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t)
{
    t.Property("mass", &Rigidbody::GetMass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::GetDrag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::GetAngularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::GetUseGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::GetIsKinematic, &Rigidbody::SetIsKinematic)
        .Property("detectCollisions", &Rigidbody::GetDetectCollisions, &Rigidbody::SetDetectCollisions)
        .Property("velocity", &Rigidbody::GetVelocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::GetAngularVelocity, &Rigidbody::SetAngularVelocity)
        .Property("maxAngularVelocity", &Rigidbody::GetMaxAngularVelocity, &Rigidbody::SetMaxAngularVelocity)
        .Property("centerOfMass", &Rigidbody::GetCenterOfMass, &Rigidbody::SetCenterOfMass)
        .Property("constraints", &Rigidbody::GetConstraints, &Rigidbody::SetConstraints)
        .Property("freezeRotation", &Rigidbody::GetFreezeRotation, &Rigidbody::SetFreezeRotation)
        .Property("sleepThreshold", &Rigidbody::GetSleepThreshold, &Rigidbody::SetSleepThreshold)
        .Property("collisionDetectionMode", &Rigidbody::GetCollisionDetectionMode,
                  &Rigidbody::SetCollisionDetectionMode)
        .Property("interpolation", &Rigidbody::GetInterpolation, &Rigidbody::SetInterpolation)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable()
{
    // With no current system this does nothing, and the component then works from its own fields
    // alone.
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddRigidbody(this);
}

void Rigidbody::OnDisable()
{
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveRigidbody(this);
}

namespace {
// Callers write their fields before calling this, so the system finds the new values if it reads
// them during the call.
void Changed(Rigidbody* rb)
{
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->RigidbodyChanged(rb);
}
}  // namespace

void Rigidbody::SetMass(float mass)
{
    // The floor keeps the mass above zero, so its inverse stays finite.
    mass = std::max(mass, 1e-7f);
    // Compared after clamping: a second SetMass(0) becomes 1e-7 again, equals the stored mass and
    // sends no notice.
    if (mass == mass_) return;
    mass_ = mass;
    Changed(this);
}

void Rigidbody::SetDrag(float drag)
{
    // A negative drag would speed the body up instead of slowing it, so -1 is stored as 0.
    drag_ = std::max(drag, 0.0f);
    if (body_) body_->MirrorSettings();
}

void Rigidbody::SetAngularDrag(float drag)
{
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) body_->MirrorSettings();
}

void Rigidbody::SetUseGravity(bool use)
{
    useGravity_ = use;
    if (body_) body_->RefreshSettings();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (kinematic == isKinematic_) return;
    // Saves the velocities while the body is still dynamic. This has to come before the flag
    // changes, because the test reads the old mode. On the way back from kinematic to dynamic
    // nothing is copied here.
    if (body_ && !isKinematic_) {
        velocity_ = body_->Velocity();
        angularVelocity_ = body_->AngularVelocity();
    }
    isKinematic_ = kinematic;
    // Both calls come after the flag is written, so that they see the new mode.
    if (body_) body_->MirrorSettings();
    Changed(this);
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    Changed(this);
}

Vector3 Rigidbody::GetVelocity() const
{
    // The simulation changes the body's velocity on its own, so velocity_ may lag behind and
    // serves only when there is no body.
    return body_ ? body_->Velocity() : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity)
{
    // The field is written even without a body, so a velocity set while disabled is remembered.
    velocity_ = velocity;
    if (body_) body_->SetVelocity(velocity);
}

Vector3 Rigidbody::GetAngularVelocity() const
{
    return body_ ? body_->AngularVelocity() : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity)
{
    angularVelocity_ = velocity;
    if (body_) body_->SetAngularVelocity(velocity);
}

void Rigidbody::SetMaxAngularVelocity(float speed)
{
    maxAngularVelocity_ = std::max(speed, 0.0f);
    if (body_) body_->MirrorSettings();
}

Vector3 Rigidbody::GetCenterOfMass() const
{
    // An explicit centre wins over the body's own. With neither a body nor an explicit centre this
    // returns the stored field, which ResetCenterOfMass leaves at zero; the colliders are not
    // consulted.
    if (centerOfMassSet_ || !body_) return centerOfMass_;
    return body_->LocalCenterOfMass();
}

void Rigidbody::SetCenterOfMass(Vector3 localCenter)
{
    centerOfMass_ = localCenter;
    // The flag, not the value, marks the centre as explicit, so setting zero still overrides the
    // centre worked out from the colliders.
    centerOfMassSet_ = true;
    Changed(this);
}

void Rigidbody::ResetCenterOfMass()
{
    centerOfMass_ = Vector3::Zero();
    centerOfMassSet_ = false;
    Changed(this);
}

Vector3 Rigidbody::GetWorldCenterOfMass() const
{
    if (body_) return body_->WorldCenterOfMass();
    return GetTransform()->TransformPoint(centerOfMass_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints)
{
    // Drops bits that belong to no axis: 131 (128 + 2 + 1) masked with 126 leaves 2,
    // FreezePositionX.
    constraints_ = RigidbodyConstraints(int(constraints) & int(RigidbodyConstraints::FreezeAll));
    if (body_) body_->RefreshSettings();
}

void Rigidbody::SetFreezeRotation(bool freeze)
{
    // Clears the three rotation bits first, so position freezes survive either way. From 20 (Y
    // position and X rotation), freezing gives 4 | 112 = 116 and freeing gives 4.
    int c = int(constraints_) & ~int(RigidbodyConstraints::FreezeRotation);
    if (freeze) c |= int(RigidbodyConstraints::FreezeRotation);
    SetConstraints(RigidbodyConstraints(c));
}

void Rigidbody::SetSleepThreshold(float threshold)
{
    sleepThreshold_ = std::max(threshold, 0.0f);
    if (body_) body_->RefreshSettings();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode)
{
    collisionDetection_ = mode;
    if (body_) body_->RefreshSettings();
}

Vector3 Rigidbody::GetPosition() const
{
    return GetTransform()->GetPosition();
}

void Rigidbody::SetPosition(Vector3 position)
{
    // The body is not told here; it takes up the transform's placement at a physics step.
    GetTransform()->SetPosition(position);
}

Quaternion Rigidbody::GetRotation() const
{
    return GetTransform()->GetRotation();
}

void Rigidbody::SetRotation(Quaternion rotation)
{
    GetTransform()->SetRotation(rotation);
}

void Rigidbody::Sleep()
{
    // Without a body the request is lost, not kept for when one exists.
    if (body_) body_->SetSleeping(true);
}

void Rigidbody::WakeUp()
{
    if (body_) body_->SetSleeping(false);
}

bool Rigidbody::IsSleeping() const
{
    return body_ && body_->Sleeping();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    if (body_) body_->AddForce(force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode)
{
    // Turns the force into world space, then relies on AddForce for the check that a body exists.
    AddForce(GetTransform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode)
{
    if (body_) body_->AddTorque(torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode)
{
    AddTorque(GetTransform()->TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode, bool wake)
{
    if (body_) body_->AddForceAtPosition(force, position, mode, wake);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode)
{
    if (!body_) return;
    Vector3 center = GetWorldCenterOfMass();
    float distance = Vector3::Distance(center, position);
    // A radius of 0 or less means unlimited reach. The next line tests it again, which also avoids
    // dividing by zero.
    if (radius > 0.0f && distance > radius) return;
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered point; the fall-off keeps the real distance. With force
    // 100, radius 6, the blast at the origin, the centre of mass at (3, 0, 0) and a modifier of 4,
    // the fall-off is 0.5, the direction (0.6, 0.8, 0) and the push (30, 40, 0).
    Vector3 from = position - Vector3::Up() * upwardsModifier;
    Vector3 dir = center - from;
    float len = dir.Magnitude();
    // A blast right at the centre of mass has no direction, so it pushes straight up.
    dir = len > 1e-6f ? dir / len : Vector3::Up();
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 position)
{
    // The null argument leaves the rotation out of the request. The pointer refers to this call's
    // own parameter, so it must not be kept after SetMoveTarget returns. A kinematic component
    // without a body is teleported like a dynamic one.
    if (body_ && isKinematic_)
        body_->SetMoveTarget(&position, nullptr);
    else
        GetTransform()->SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    if (body_ && isKinematic_)
        body_->SetMoveTarget(nullptr, &rotation);
    else
        GetTransform()->SetRotation(rotation);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const
{
    if (body_) return body_->PointVelocity(worldPoint);
    // The same rigid-body rule applied to the stored velocities: at rest but turning at (0, 2, 0),
    // a point 3 units along x from the centre moves at (0, 0, -6).
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - GetWorldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const
{
    return GetPointVelocity(GetTransform()->TransformPoint(localPoint));
}

}  // namespace engine
