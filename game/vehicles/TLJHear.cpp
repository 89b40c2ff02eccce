/*
 * Eases a part's local yaw toward the steering axis, with the X angle held at -90.
 */
#include "game/vehicles/TLJHear.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Mathf.h"

using namespace engine;

void TLJHear::Update()
{
    float goal = VirtualAxisRegistry::Second()->GetAxis("Horizontal") * 10.0f;
    // The goal lies 10 degrees out at full axis, so going from -10 to 10 takes 0.4 s at any frame
    // rate.
    nowangel = Mathf::MoveTowards(nowangel, goal, 50.0f * Time::DeltaTime());
    GetTransform()->SetLocalEulerAngles({-90.0f, nowangel, 0.0f});
}

void TLJHear::Reflect(TypeBuilder<TLJHear>& t)
{
    t.Field("nowangel", &TLJHear::nowangel);
}
