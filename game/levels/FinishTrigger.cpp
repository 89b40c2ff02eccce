/*
 * Passes the entry of a "Player" collider to the level rules, if a rules object exists.
 */
#include "game/levels/FinishTrigger.h"

#include "engine/physics/Collider.h"
#include "game/levels/CarParkGameRule.h"

void FinishTrigger::OnTriggerEnter(engine::Collider* other)
{
    if (!other || !other->CompareTag("Player")) return;
    if (CarParkGameRule* rules = CarParkGameRule::single()) rules->OnFinishTrigger();
}
