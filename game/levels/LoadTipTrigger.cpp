/*
 * Shows a tip when a collider whose root is tagged "Player" enters, then destroys its own object
 * so the tip does not come up again.
 */
#include "game/levels/LoadTipTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

void LoadTipTrigger::Reflect(engine::TypeBuilder<LoadTipTrigger>& t)
{
    t.Field("tip", &LoadTipTrigger::tip);
}

void LoadTipTrigger::OnTriggerEnter(engine::Collider* other)
{
    if (!other || !other->GetTransform()->GetRoot()->GetGameObject()->CompareTag("Player")) return;
    tip.Instantiate();
    engine::Destroy(GetGameObject());
}
