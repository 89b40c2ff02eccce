#include "game/vehicles/SmokePar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

void SmokePar::Reflect(engine::TypeBuilder<SmokePar>& t)
{
    t.Field("smoke", &SmokePar::smoke).Field("speed", &SmokePar::speed);
}

void SmokePar::Start() {}

void SmokePar::Update() {}
