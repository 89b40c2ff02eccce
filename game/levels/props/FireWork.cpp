/*
 * Plays the particle effect when a collider whose own object is tagged "Player" enters; nothing
 * records the first time, so re-entering plays it again.
 */
#include "game/levels/props/FireWork.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

void FireWork::Reflect(engine::TypeBuilder<FireWork>& t)
{
    t.Field("effect", &FireWork::effect);
}

void FireWork::OnTriggerEnter(engine::Collider* other)
{
    if (!other || !other->GetGameObject()->CompareTag("Player")) return;
    if (engine::ParticleSystem* e = effect.Get()) e->Play();
}
