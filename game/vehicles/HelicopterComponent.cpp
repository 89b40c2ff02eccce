/*
 * Runs the ladder rescue as a chain of timed steps. PlayHelpAnim stores the task and goes through
 * a black screen to StartAnim, which freezes the helicopter and shows ladder, doctor and one
 * patient; three seconds later EndAnim goes through a second black screen to CloseDoctor.
 * CloseDoctor undoes what StartAnim set and then reports to the stored task, so the two must be
 * changed together.
 */
#include "game/vehicles/HelicopterComponent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/cameras/SmoothFollow.h"
#include "game/core/BlackScreen.h"
#include "game/ui/UITween.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/LevelRulesLink.h"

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

void HelicopterComponent::Start()
{
    // The ladder stays hidden until StartAnim.
    if (engine::Animator* anim = Ladderanim.Get()) anim->GetGameObject()->SetActive(false);
}

void HelicopterComponent::PlayHelpAnim(engine::Component* help)
{
    nowtask = help;
    // The callback may outlive this component, so it holds a checked reference instead of a bare
    // pointer.
    engine::Ref<HelicopterComponent> self(this);
    BlackScreen::PlayBlack(
        [self] {
            if (HelicopterComponent* c = self.Get()) c->StartAnim();
        },
        1.0f);
}

void HelicopterComponent::StartAnim()
{
    UITween::SetTweenTarget("MapHideAnim");
    if (engine::Animator* anim = Ladderanim.Get()) {
        anim->GetGameObject()->SetActive(true);
        anim->SetSpeed(0.25f);
        anim->Play("LadderAnimation_Up");
    }
    if (engine::GameObject* d = doctor.Get()) d->SetActive(true);
    DriveCarChange* hub = DriveCarChange::single();
    // Remembered so that CloseDoctor hides the same patient that was shown here.
    shownPatient_ = hub->PatientFrom(patients);
    if (engine::GameObject* p = shownPatient_.Get()) p->SetActive(true);
    if (Helicopter* heli = GetGameObject()->GetComponent<Helicopter>()) {
        // Leaves Helicopter only its levelling; since that neither steers nor brakes, the
        // remaining speed is cleared as well.
        heli->isCanUse = false;
        if (engine::Rigidbody* rb = heli->rigibody.Get()) rb->SetVelocity(engine::Vector3());
    }
    hub->UIShowOrHide(hub->nowDrivetype, false);
    if (SmoothFollow* cam = LevelRulesLink::FollowCamera()) cam->ChangeCameraByName("CameraCart", false);
    Invoke("EndAnim", 3.0f);
}

void HelicopterComponent::EndAnim()
{
    engine::Ref<HelicopterComponent> self(this);
    BlackScreen::PlayBlack(
        [self] {
            if (HelicopterComponent* c = self.Get()) c->CloseDoctor();
        },
        1.0f);
}

void HelicopterComponent::CloseDoctor()
{
    if (engine::GameObject* d = doctor.Get()) d->SetActive(false);
    LevelRulesLink::Call("ResetCamera");
    if (Helicopter* heli = GetGameObject()->GetComponent<Helicopter>()) heli->isCanUse = true;
    if (engine::GameObject* p = shownPatient_.Get()) p->SetActive(false);
    shownPatient_ = nullptr;
    DriveCarChange* hub = DriveCarChange::single();
    hub->UIShowOrHide(hub->nowDrivetype, true);
    if (engine::Animator* anim = Ladderanim.Get()) anim->GetGameObject()->SetActive(false);
    UITween::SetTweenShow("MapHideAnim");
    // Called last, when control, camera and interface are back, so the task can move on from the
    // normal state; an empty task reference is skipped.
    if (engine::Component* task = nowtask.Get()) engine::TypeRegistry::Call(task, "EndComplete");
}
