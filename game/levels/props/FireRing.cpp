/*
 * Deactivates the two referenced objects on a collision, skipping a reference that is unset, and
 * never turns them on again.
 */
#include "game/levels/props/FireRing.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void FireRing::Reflect(engine::TypeBuilder<FireRing>& t)
{
    t.Field("t0", &FireRing::t0).Field("t1", &FireRing::t1);
}

void FireRing::OnCollisionEnter(const engine::Collision&)
{
    if (engine::GameObject* a = t0.Get()) a->SetActive(false);
    if (engine::GameObject* b = t1.Get()) b->SetActive(false);
}
