/*
 * Snaps position and facing to the target without smoothing; with no target the object stays as it
 * was.
 */
#include "game/cameras/FixToTarget.h"

using namespace engine;

void FixToTarget::LateUpdate()
{
    if (Transform* t = target.Get()) {
        GetTransform()->SetPosition(t->GetPosition());
        GetTransform()->SetForward(t->Forward());
    }
}

void FixToTarget::Reflect(TypeBuilder<FixToTarget>& t)
{
    t.Field("target", &FixToTarget::target);
}
