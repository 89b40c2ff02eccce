/*
 * Each frame copies the target's pitch and zeroes local yaw and roll; without a target the
 * rotation stays.
 */
#include "game/cameras/RotateFollow.h"

using namespace engine;

void RotateFollow::Update()
{
    if (Transform* t = target.Get()) GetTransform()->SetLocalEulerAngles({t->GetEulerAngles().x, 0.0f, 0.0f});
}

void RotateFollow::Reflect(TypeBuilder<RotateFollow>& t)
{
    t.Field("target", &RotateFollow::target);
}
