/*
 * Runs the siren and a timed patient sequence. The sequence passes from PlayDoctorAnim through
 * StartDoctorDanjiaAnim and DoctorAnimEnd to closedoor; the two middle steps are scheduled by name
 * and the last runs as a callback of the black screen. The rescue component waits in nowTASK until
 * the end, while the patient is fetched from DriveCarChange in the steps that need it.
 */
#include "game/vehicles/CarComponent.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/vehicles/CarController.h"
#include "game/cameras/SmoothFollow.h"
#include "game/core/BlackScreen.h"
#include "game/core/NotificationCenter.h"
#include "game/core/SoundSetting.h"
#include "game/ui/UITween.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/LevelRulesLink.h"

void CarComponent::Reflect(engine::TypeBuilder<CarComponent>& t)
{
    // Invoke and the notification observer refer to some of these methods by string, so renaming
    // one means changing the string as well.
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

void CarComponent::Start()
{
    auto* src = GetGameObject()->AddComponent<engine::AudioSource>();
    carAudioSource = src;
    SoundSetting::AdditionSoundAudio(src);
    src->SetLoop(true);
    src->SetClip(ambulanceAudio);
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "stopAudio");
}

void CarComponent::OnDestroy()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "stopAudio");
}

void CarComponent::PlayAudio()
{
    // Flipping first makes the flag name the new state, which AmbulanceLight reads to pulse or go
    // dark.
    isPlayLight = !isPlayLight;
    engine::AudioSource* src = carAudioSource.Get();
    if (isPlayLight) {
        if (src) src->Play();
        UITween::ShowTween("AmbulanceAnim");
    } else {
        UITween::SetTweenShow("AmbulanceAnim");
        if (src) src->Pause();
    }
}

void CarComponent::stopAudio()
{
    // Only the source is disabled; isPlayLight keeps its value.
    if (engine::AudioSource* src = carAudioSource.Get()) src->SetEnabled(false);
}

void CarComponent::PlayDoctorAnim(engine::Component* help)
{
    BlackScreen::PlayBlack(nullptr, 1.0f);
    nowTASK = help;
    // Half a second passes between starting the black screen and rearranging the scene.
    Invoke("StartDoctorDanjiaAnim", 0.5f);
}

void CarComponent::StartDoctorDanjiaAnim()
{
    DriveCarChange* hub = DriveCarChange::single();
    if (engine::GameObject* patient = hub->NowPeople.Get()) {
        patientanim = patient->GetComponent<engine::Animator>();
        if (engine::Transform* pos = patientpos.Get()) {
            // The patient is moved to the target pose before becoming its child, and from then on
            // moves with it.
            patient->GetTransform()->SetPositionAndRotation(pos->GetPosition(), pos->GetRotation());
            patient->GetTransform()->SetParent(pos, true);
        }
    }
    if (engine::GameObject* group = DoctorAndDanjia.Get()) group->SetActive(true);
    UITween::SetTweenTarget("MapHideAnim");
    SmoothFollow* cam = LevelRulesLink::FollowCamera();
    // The follow target changes only at camera index 2; closedoor applies the same test before
    // setting it to fristTarget.
    if (cam && LevelRulesLink::CameraIndex() == 2) cam->ChangeTarget(GetTransform());
    hub->UIShowOrHide(hub->nowDrivetype, false);
    if (cam) cam->ChangeCameraByName("CameraDanjia", false);
    engine::Value force(true);
    LevelRulesLink::Call("ChangeCarCamera", &force);
    UITween::SetTweenTarget("OpenDoor");
    UITween::ShowTween("DanjiaAnim");
    if (engine::Animator* a = patientanim.Get()) a->Play("BenchLieDown");
    if (engine::Animator* a = doctoranim.Get()) a->Play("BenchSittingIdle");
    // The animations get three seconds before the screen goes black again.
    Invoke("DoctorAnimEnd", 3.0f);
}

void CarComponent::DoctorAnimEnd()
{
    // The callback may run after this object is destroyed. The Ref then yields null and closedoor
    // is skipped, where a captured raw pointer would dangle.
    engine::Ref<CarComponent> self(this);
    BlackScreen::PlayBlack(
        [self] {
            if (CarComponent* c = self.Get()) c->closedoor();
        },
        1.0f);
}

// Reverses the set-up of StartDoctorDanjiaAnim: camera, map, door, group and panels. It also gives
// control back to the user's car and hides the patient.
void CarComponent::closedoor()
{
    SmoothFollow* cam = LevelRulesLink::FollowCamera();
    if (cam && LevelRulesLink::CameraIndex() == 2) cam->ChangeTarget(fristTarget.Get());
    UITween::SetTweenShow("MapHideAnim");
    UITween::SetTweenShow("OpenDoor");
    if (engine::GameObject* group = DoctorAndDanjia.Get()) group->SetActive(false);
    LevelRulesLink::Call("ResetCamera");
    DriveCarChange* hub = DriveCarChange::single();
    if (engine::CarController* car = hub->userCar.Get()) car->SetCanControl(true);
    if (engine::GameObject* patient = hub->NowPeople.Get()) patient->SetActive(false);
    hub->UIShowOrHide(hub->nowDrivetype, true);
    // Called last, so the rescue component finds the camera, panels and car control already
    // restored.
    if (engine::Component* task = nowTASK.Get()) engine::TypeRegistry::Call(task, "EndHelp");
}
