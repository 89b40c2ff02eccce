/*
 * Fades a lamp sprite in and out through its alpha. Start finds the car on the root object when
 * none is set and makes the sprite transparent. Update reads the main registry, decides whether
 * the lamp is lit and eases alpha towards 1 or darkAlpha, leaving red, green and blue as they are.
 */
#include "game/vehicles/BackLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/vehicles/CarController.h"

void BackLight::Reflect(engine::TypeBuilder<BackLight>& t)
{
    t.Field("targetCar", &BackLight::targetCar)
        .Field("isRight", &BackLight::isRight)
        .Field("darkAlpha", &BackLight::darkAlpha)
        .Field("currentColor", &BackLight::currentColor);
}

void BackLight::Start()
{
    if (!targetCar.Get()) targetCar = GetTransform()->GetRoot()->GetGameObject()->GetComponent<engine::CarController>();
    sprite_ = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* s = sprite_.Get()) {
        currentColor = s->GetColor();
        currentColor.a = 0.0f;
        s->SetColor(currentColor);
    }
}

void BackLight::Update()
{
    engine::SpriteRenderer* s = sprite_.Get();
    if (!s) return;
    engine::CarController* car = targetCar.Get();
    auto* reg = engine::VirtualAxisRegistry::Main();
    const bool jump = reg && (reg->GetButton("Jump", jump_) || reg->AxisOrButton("Jump", jump_) > 0.0f);
    const float vertical = reg ? reg->AxisOrButton("Vertical", vertical_) : 0.0f;
    const float horizontal = reg ? reg->AxisOrButton("Horizontal", horizontal_) : 0.0f;
    const bool toMySide = isRight ? horizontal > 0.0f : horizontal < 0.0f;
    // Without a car the input alone decides. Steering lights the lamp only together with a
    // non-zero vertical axis, in either direction.
    const bool lit = (!car || car->GetCanControl()) && (jump || (vertical != 0.0f && toMySide));
    currentColor = s->GetColor();
    // Each step covers part of the remaining gap: at 0.02 s the share is 0.1, so alpha goes from 0
    // to 0.1, then 0.19.
    currentColor.a = engine::Mathf::Lerp(currentColor.a, lit ? 1.0f : darkAlpha, 5.0f * engine::Time::DeltaTime());
    s->SetColor(currentColor);
}
