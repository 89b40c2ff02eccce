#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A firework set off by the player's vehicle entering it.
class FireWork : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<FireWork>& t);

    void OnTriggerEnter(engine::Collider* other) override;

    engine::Ref<engine::ParticleSystem> effect;
};
