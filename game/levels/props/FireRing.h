#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A ring of fire: any collision puts out both halves.
class FireRing : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<FireRing>& t);

    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Ref<engine::GameObject> t0;
    engine::Ref<engine::GameObject> t1;
};
