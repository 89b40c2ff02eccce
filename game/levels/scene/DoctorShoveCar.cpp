/*
 * Starts the walk animation once, then on each IK pass pulls the hands toward the stretcher's
 * handles.
 */
#include "game/levels/scene/DoctorShoveCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void DoctorShoveCar::Reflect(engine::TypeBuilder<DoctorShoveCar>& t)
{
    t.Field("animator", &DoctorShoveCar::animator)
        .Field("rightpos", &DoctorShoveCar::rightpos)
        .Field("leftpos", &DoctorShoveCar::leftpos);
}

void DoctorShoveCar::Start()
{
    // An animator assigned in the field takes precedence; the one on this object is only a
    // fallback.
    if (!animator) animator = GetGameObject()->GetComponent<engine::Animator>();
    if (engine::Animator* anim = animator.Get()) anim->Play("walk");
}

void DoctorShoveCar::OnAnimatorIK(int)
{
    engine::Animator* anim = animator.Get();
    if (!anim) return;
    const struct {
        engine::AvatarIKGoal goal;
        engine::Transform* handle;
    } hands[] = {{engine::AvatarIKGoal::LeftHand, leftpos.Get()}, {engine::AvatarIKGoal::RightHand, rightpos.Get()}};
    for (const auto& h : hands) {
        // The hands are independent: a missing handle leaves that hand to the walk animation while
        // the other still grips.
        if (!h.handle) continue;
        // A weight below 1 leaves a small share of the walk's own arm motion in the result.
        anim->SetIKPositionWeight(h.goal, 0.85f);
        anim->SetIKRotationWeight(h.goal, 0.85f);
        anim->SetIKPosition(h.goal, h.handle->GetPosition());
        anim->SetIKRotation(h.goal, h.handle->GetRotation());
    }
}
