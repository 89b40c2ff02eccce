#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// The level's boundary or hazard: an accident in a career level, the exit in free ride.
class DeadZone : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<DeadZone>& t);
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Color color;
};
