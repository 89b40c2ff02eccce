#include "game/vehicles/HelicopterComponent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void HelicopterComponent::Reflect(engine::TypeBuilder<HelicopterComponent>& t)
{
    t.Field("Ladderanim", &HelicopterComponent::Ladderanim)
        .Field("doctor", &HelicopterComponent::doctor)
        .Field("patients", &HelicopterComponent::patients)
        .Field("nowtask", &HelicopterComponent::nowtask)
        .Method("StartAnim", &HelicopterComponent::StartAnim)
        .Method("EndAnim", &HelicopterComponent::EndAnim)
        .Method("CloseDoctor", &HelicopterComponent::CloseDoctor);
}

void HelicopterComponent::PlayHelpAnim(engine::Component* help) {}

void HelicopterComponent::StartAnim() {}

void HelicopterComponent::EndAnim() {}

void HelicopterComponent::CloseDoctor() {}

void HelicopterComponent::Start() {}
