/*
 * Ends the run when a collider accepted by ParkTriger::IsProbe enters: free ride exits, other
 * levels run OutOfPowers, and without level rules nothing happens.
 */
#include "game/levels/DeadZone.h"

#include "engine/core/TypeBuilder.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/ParkTriger.h"

void DeadZone::Reflect(engine::TypeBuilder<DeadZone>& t)
{
    t.Field("color", &DeadZone::color);
}

void DeadZone::OnTriggerEnter(engine::Collider* other)
{
    if (!ParkTriger::IsProbe(other)) return;
    CarParkGameRule* rules = CarParkGameRule::single();
    if (!rules) return;
    if (rules->IsFreeRide())
        rules->OnExitFreeMode();
    else
        rules->OutOfPowers();
}
