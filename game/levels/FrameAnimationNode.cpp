/*
 * Plays a short scene as one step of the mission chain: a cart carries the patient while the
 * camera watches, then the screen goes black and the scene is cleared. MissionStart sets it up,
 * Update moves the cart, and a timer leads through StartComplete and the fade to DestroyAnim. A
 * second timer then completes the step, which lets the chain go on.
 */
#include "game/levels/FrameAnimationNode.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/cameras/SmoothFollow.h"
#include "game/core/BlackScreen.h"
#include "game/levels/CarParkGameRule.h"
#include "game/vehicles/DriveCarChange.h"

void FrameAnimationNode::Reflect(engine::TypeBuilder<FrameAnimationNode>& t)
{
    t.Field("isPlaying", &FrameAnimationNode::isPlaying)
        .Field("cart", &FrameAnimationNode::cart)
        .Field("patientpos", &FrameAnimationNode::patientpos)
        .Field("speed", &FrameAnimationNode::speed)
        .Method("StartComplete", &FrameAnimationNode::StartComplete)
        .Method("DestroyAnim", &FrameAnimationNode::DestroyAnim);
}

void FrameAnimationNode::MissionInit()
{
    if (cart) cart->GetGameObject()->SetActive(false);
    MissionNode::MissionInit();
}

void FrameAnimationNode::MissionStart()
{
    MissionNode::MissionStart();
    if (cart) cart->GetGameObject()->SetActive(true);
    DriveCarChange* hub = DriveCarChange::single();
    patient_ = hub->NowPeople;
    if (engine::GameObject* p = patient_.Get()) {
        p->SetActive(true);
        if (cart) p->GetTransform()->SetParent(cart.Get());
        // The world pose is set after the parent, so the patient lies at `patientpos` and then
        // travels with the cart.
        if (patientpos) p->GetTransform()->SetPositionAndRotation(patientpos->GetPosition(), patientpos->GetRotation());
        if (auto* anim = p->GetComponentInChildren<engine::Animator>()) anim->Play("BenchLieDown");
    }
    CarParkGameRule* rules = CarParkGameRule::single();
    if (SmoothFollow* cam = rules ? rules->followCamera.Get() : SmoothFollow::Find()) {
        cam->ChangeTarget(GetTransform());
        cam->ChangeCameraByName("CameraLadder", true);
    }
    isPlaying = true;
    // The method is named by text, so it must match the name registered in Reflect.
    Invoke("StartComplete", 3.0f);
}

void FrameAnimationNode::Update()
{
    if (!isActive || !isPlaying || !cart) return;
    // Scaling by frame time makes `speed` a rate per second: speed 1 over a 0.02 s frame gives a
    // step of 0.02.
    cart->Translate(GetTransform()->Forward() * (speed * engine::Time::DeltaTime()), engine::Space::Self);
}

void FrameAnimationNode::StartComplete()
{
    // The callback holds a Ref and tests it, because the node may be gone by the time the fade
    // calls back.
    engine::Ref<FrameAnimationNode> self(this);
    BlackScreen::PlayBlack(
        [self] {
            if (self) self->DestroyAnim();
        },
        1.0f);
}

void FrameAnimationNode::DestroyAnim()
{
    DriveCarChange* hub = DriveCarChange::single();
    // The patient leaves the cart before the cart is switched off, so its later visibility does
    // not depend on the cart.
    if (engine::GameObject* p = patient_.Get()) p->GetTransform()->SetParent(hub->GetTransform());
    if (CarParkGameRule* rules = CarParkGameRule::single()) rules->ResetCamera();
    if (engine::GameObject* p = patient_.Get()) p->SetActive(false);
    if (cart) cart->GetGameObject()->SetActive(false);
    // Stops Update during the half second in which `isActive` is still true.
    isPlaying = false;
    Invoke("MissionComplete", 0.5f);
}
