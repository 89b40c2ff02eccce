/*
 * Narrows the bay's speed check to vehicles that carry a Helicopter in the matching state.
 */
#include "game/levels/ParkArea.h"

#include "engine/core/GameObject.h"
#include "game/vehicles/Helicopter.h"

bool ParkArea::ConditionHolds(engine::GameObject* vehicle, float speed) const
{
    auto* heli = vehicle ? vehicle->GetComponent<Helicopter>() : nullptr;
    if (!heli) return false;
    // At speed 0.5 a landed helicopter passes here but would fail the flying case below.
    if (needLanded || isCar) return speed < 1.0f && heli->state == Helicopter::HelicoperState::Land;
    return speed < 100.0f && heli->state == Helicopter::HelicoperState::Fly;
}
