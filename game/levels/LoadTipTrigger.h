#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/Resources.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Instantiates its tip template once, when the player's vehicle enters, and removes itself.
class LoadTipTrigger : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<LoadTipTrigger>& t);
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Prefab tip;
};
