/*
 * Posts "OutSide" when a collider tagged "Player" enters, and ignores a null or differently tagged
 * one.
 */
#include "game/levels/OutSideTriger.h"

#include "engine/physics/Collider.h"
#include "game/core/NotificationCenter.h"

void OutSideTriger::OnTriggerEnter(engine::Collider* other)
{
    if (!other || !other->CompareTag("Player")) return;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OutSide");
}
