/*
 * Copies the collider object's own transform each frame, not the wheel pose that WheelModels uses;
 * without a collider nothing moves.
 */
#include "game/vehicles/WheelFollow.h"

#include "engine/core/Transform.h"

using namespace engine;

void WheelFollow::Update()
{
    if (WheelCollider* w = wheel.Get())
        GetTransform()->SetPositionAndRotation(w->GetTransform()->GetPosition(), w->GetTransform()->GetRotation());
}

void WheelFollow::Reflect(TypeBuilder<WheelFollow>& t)
{
    t.Field("wheel", &WheelFollow::wheel);
}
