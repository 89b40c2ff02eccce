#include "game/vehicles/AmbulanceLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/LensFlare.h"
#include "game/vehicles/CarComponent.h"

void AmbulanceLight::Reflect(engine::TypeBuilder<AmbulanceLight>& t)
{
    t.Field("speed", &AmbulanceLight::speed)
        .Field("carcomponent", &AmbulanceLight::carcomponent)
        .Field("Brightness", &AmbulanceLight::Brightness)
        .Field("nowBrightness", &AmbulanceLight::nowBrightness)
        .Field("isWeak", &AmbulanceLight::isWeak);
}

void AmbulanceLight::Start() {}

void AmbulanceLight::FixedUpdate() {}
