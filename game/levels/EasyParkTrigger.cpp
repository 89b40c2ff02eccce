/*
 * Remembers the ParkArea object that entered and the rigidbody on its parent, then watches that
 * body each frame until it has almost no forward speed and stops it. This happens once, since
 * parkOk is not cleared here.
 */
#include "game/levels/EasyParkTrigger.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void EasyParkTrigger::Reflect(engine::TypeBuilder<EasyParkTrigger>& t)
{
    t.Field("target", &EasyParkTrigger::target)
        .Field("carbody", &EasyParkTrigger::carbody)
        .Field("parkOk", &EasyParkTrigger::parkOk);
}

void EasyParkTrigger::OnTriggerEnter(engine::Collider* other)
{
    if (!other || other->GetGameObject()->Name() != "ParkArea") return;
    target = other->GetGameObject();
    engine::Transform* parent = other->GetTransform()->GetParent();
    // A ParkArea without a parent, or whose parent has no rigidbody, leaves this null, and Update
    // then waits.
    carbody = parent ? parent->GetGameObject()->GetComponent<engine::Rigidbody>() : nullptr;
}

void EasyParkTrigger::OnTriggerExit(engine::Collider* other)
{
    if (other && target.Get() == other->GetGameObject()) target = nullptr;
}

void EasyParkTrigger::Update()
{
    if (parkOk || !target) return;
    engine::Rigidbody* body = carbody.Get();
    if (!body) return;
    engine::Vector3 local = body->GetTransform()->InverseTransformDirection(body->GetVelocity());
    // Only speed along the body's own z axis counts, in either direction: 0.05 or -0.05 stops it,
    // even while it slides sideways.
    if (std::fabs(local.z) < 0.1f) {
        body->SetVelocity(engine::Vector3());
        parkOk = true;
        engine::Log::Info("parkok");
    }
}
