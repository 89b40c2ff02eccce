/*
 * Tracks probes by object name: enter and exit maintain a count and a reference to the latest
 * probe, and LiveTarget filters that reference for callers such as ParkCarArea.
 */
#include "game/levels/ParkTriger.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

void ParkTriger::Reflect(engine::TypeBuilder<ParkTriger>& t)
{
    t.Field("hitCount", &ParkTriger::hitCount).Field("target", &ParkTriger::target);
}

bool ParkTriger::IsProbe(const engine::Collider* other)
{
    return other && other->GetGameObject()->Name() == "ParkCube";
}

void ParkTriger::OnTriggerEnter(engine::Collider* other)
{
    if (!IsProbe(other)) return;
    ++hitCount;
    target = other->GetTransform();
}

void ParkTriger::OnTriggerExit(engine::Collider* other)
{
    if (!IsProbe(other)) return;
    target = nullptr;
    // Keeps the count from going below zero when an exit arrives without a counted enter.
    if (hitCount > 0) --hitCount;
}

engine::Transform* ParkTriger::LiveTarget() const
{
    engine::Transform* t = target.Get();
    return t && t->GetGameObject()->ActiveInHierarchy() ? t : nullptr;
}
