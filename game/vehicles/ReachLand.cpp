#include "game/vehicles/ReachLand.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/vehicles/Helicopter.h"

void ReachLand::Reflect(engine::TypeBuilder<ReachLand>& t)
{
    t.Field("ray", &ReachLand::ray)
        .Field("rayDistance", &ReachLand::rayDistance)
        .Field("groundLayer", &ReachLand::groundLayer)
        .Field("particleSystem", &ReachLand::particleSystem)
        .Field("particalpPosition", &ReachLand::particalpPosition);
}

void ReachLand::Start() {}

void ReachLand::Update() {}

void ReachLand::PlayAll(bool play) {}
