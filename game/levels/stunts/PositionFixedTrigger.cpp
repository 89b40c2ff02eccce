/*
 * Lines up a player's vehicle with this trigger's direction and centre line. Entry aligns it once
 * and redirects its velocity; while `keep` is set, Update repeats the alignment without touching
 * velocity.
 */
#include "game/levels/stunts/PositionFixedTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kMaxAngle = 30.0f;

// Drops the height so that Update compares headings only, whatever the slope.
engine::Vector3 Flat(engine::Vector3 v)
{
    v.y = 0;
    return v;
}
}  // namespace

void PositionFixedTrigger::Reflect(engine::TypeBuilder<PositionFixedTrigger>& t)
{
    t.Field("target", &PositionFixedTrigger::target).Field("keep", &PositionFixedTrigger::keep);
}

void PositionFixedTrigger::OnTriggerEnter(engine::Collider* other)
{
    if (!other) return;
    engine::GameObject* root = other->GetTransform()->GetRoot()->GetGameObject();
    if (!root->CompareTag("Player")) return;
    // Remembered even if the entry angle is too large, so Update can still align the vehicle once
    // it has turned.
    target = root;
    if (engine::Vector3::Angle(other->GetTransform()->Forward(), GetTransform()->Forward()) < kMaxAngle)
        Align(root, true);
}

void PositionFixedTrigger::OnTriggerExit(engine::Collider* other)
{
    if (!other) return;
    if (target.Get() == other->GetTransform()->GetRoot()->GetGameObject()) target = nullptr;
}

void PositionFixedTrigger::Update()
{
    engine::GameObject* t = target.Get();
    if (!keep || !t) return;
    times -= engine::Time::DeltaTime();
    if (times >= 0) return;
    if (engine::Vector3::Angle(Flat(t->GetTransform()->Forward()), Flat(GetTransform()->Forward())) < kMaxAngle)
        Align(t, false);
    // Spaces the checks about a tenth of a second apart, whether or not the last one aligned.
    times = 0.1f;
}

void PositionFixedTrigger::Align(engine::GameObject* object, bool velocity) const
{
    if (!object) return;
    engine::Transform* me = GetTransform();
    engine::Transform* tr = object->GetTransform();
    const engine::Vector3 e = tr->GetEulerAngles();
    // Only the yaw comes from the trigger; pitch and roll stay the vehicle's own.
    tr->SetRotation(engine::Quaternion::Euler(e.x, me->GetEulerAngles().y, e.z));
    engine::Vector3 local = me->InverseTransformPoint(tr->GetPosition());
    // Removes the sideways offset alone: local (1.5, 0.2, -4) becomes (0, 0.2, -4).
    local.x = 0;
    tr->SetPosition(me->TransformPoint(local));
    if (!velocity) return;
    if (auto* body = object->GetComponent<engine::Rigidbody>()) {
        body->SetAngularVelocity(engine::Vector3());
        // Keeps the speed but points it along the new heading, so the vehicle does not drift off
        // the line.
        body->SetVelocity(tr->Forward() * body->GetVelocity().Magnitude());
    }
}
