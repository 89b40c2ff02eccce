#include "game/vehicles/Airscrew.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/vehicles/Helicopter.h"

void Airscrew::Reflect(engine::TypeBuilder<Airscrew>& t)
{
    t.Field("maxSpeed", &Airscrew::maxSpeed)
        .Field("changeSpeed", &Airscrew::changeSpeed)
        .Field("nowSpeed", &Airscrew::nowSpeed)
        .Field("wingObj", &Airscrew::wingObj)
        .Field("wingShadow", &Airscrew::wingShadow);
}

void Airscrew::Start() {}

void Airscrew::Update() {}
