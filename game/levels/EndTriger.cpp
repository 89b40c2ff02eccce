/*
 * Turns the entry of a collider tagged "Player" into a notification; other colliders are ignored.
 */
#include "game/levels/EndTriger.h"

#include "engine/physics/Collider.h"
#include "game/core/NotificationCenter.h"

void EndTriger::OnTriggerEnter(engine::Collider* other)
{
    if (!other || !other->CompareTag("Player")) return;
    NotificationCenter::DefaultCenter()->PostNotification(this, "MissionComplete");
}
