/*
 * Blends one limb toward a point fixed to the target, with the weight restarting from zero
 * whenever the component is enabled.
 */
#include "game/levels/scene/SetIKPosition.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

void SetIKPosition::Reflect(engine::TypeBuilder<SetIKPosition>& t)
{
    t.Field("target", &SetIKPosition::target)
        .Field("animator", &SetIKPosition::animator)
        .Field("type", &SetIKPosition::type)
        .Field("offset", &SetIKPosition::offset)
        .Field("weight", &SetIKPosition::weight)
        .Field("pos", &SetIKPosition::pos);
}

void SetIKPosition::OnEnable()
{
    weight = 0;
}

void SetIKPosition::OnAnimatorIK(int)
{
    engine::Transform* t = target.Get();
    engine::Animator* anim = animator.Get();
    if (!t || !anim) return;
    // The offset is in the target's local space, so the point turns with it.
    pos = t->TransformPoint(offset);
    // Rises by 2 per second: steps of 0.02 s add 0.04 each and reach 1 after 25.
    weight = std::min(1.0f, weight + 2.0f * engine::Time::DeltaTime());
    anim->SetIKPositionWeight(type, weight);
    anim->SetIKPosition(type, pos);
    anim->SetIKRotation(type, t->GetRotation());
}
