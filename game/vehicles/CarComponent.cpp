#include "game/vehicles/CarComponent.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void CarComponent::Reflect(engine::TypeBuilder<CarComponent>& t)
{
    t.Field("isPlayLight", &CarComponent::isPlayLight)
        .Field("ambulanceAudio", &CarComponent::ambulanceAudio)
        .Field("carAudioSource", &CarComponent::carAudioSource)
        .Field("fristTarget", &CarComponent::fristTarget)
        .Field("CarBody", &CarComponent::CarBody)
        .Field("fristBody", &CarComponent::fristBody)
        .Field("DoctorAndDanjia", &CarComponent::DoctorAndDanjia)
        .Field("doctoranim", &CarComponent::doctoranim)
        .Field("patientanim", &CarComponent::patientanim)
        .Field("patientpos", &CarComponent::patientpos)
        .Field("nowTASK", &CarComponent::nowTASK)
        .Method("PlayAudio", &CarComponent::PlayAudio)
        .Method("stopAudio", &CarComponent::stopAudio)
        .Method("StartDoctorDanjiaAnim", &CarComponent::StartDoctorDanjiaAnim)
        .Method("DoctorAnimEnd", &CarComponent::DoctorAnimEnd)
        .Method("closedoor", &CarComponent::closedoor);
}

void CarComponent::PlayAudio() {}

void CarComponent::stopAudio() {}

void CarComponent::PlayDoctorAnim(engine::Component* help) {}

void CarComponent::StartDoctorDanjiaAnim() {}

void CarComponent::DoctorAnimEnd() {}

void CarComponent::closedoor() {}

void CarComponent::Start() {}

void CarComponent::OnDestroy() {}
