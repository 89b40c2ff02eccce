/*
 * Plays the hook's lowering and raising states, and holds the connect point and the hung load for
 * other code, such as HangObj, to use; moving the hook does not alter either reference.
 */
#include "game/levels/props/HookAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void HookAnimation::Reflect(engine::TypeBuilder<HookAnimation>& t)
{
    t.Field("hookAnimator", &HookAnimation::hookAnimator)
        .Field("connectPoint", &HookAnimation::connectPoint)
        .Field("HookedObj", &HookAnimation::HookedObj)
        .Method("HookPlayDown", &HookAnimation::HookPlayDown)
        .Method("HookPlayUp", &HookAnimation::HookPlayUp);
}

void HookAnimation::HookPlayDown()
{
    if (engine::Animator* a = hookAnimator.Get()) a->Play("HookDown");
}

void HookAnimation::HookPlayUp()
{
    if (engine::Animator* a = hookAnimator.Get()) a->Play("HookUp");
}
