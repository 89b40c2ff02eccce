#include "game/vehicles/BackLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CarController.h"
#include "engine/render/SpriteRenderer.h"

void BackLight::Reflect(engine::TypeBuilder<BackLight>& t)
{
    t.Field("targetCar", &BackLight::targetCar)
        .Field("isRight", &BackLight::isRight)
        .Field("darkAlpha", &BackLight::darkAlpha)
        .Field("currentColor", &BackLight::currentColor);
}

void BackLight::Start() {}

void BackLight::Update() {}
