#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// A bay's counting trigger: counts the vehicle's "ParkCube" probes inside it.
class ParkTriger : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ParkTriger>& t);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    /// The remembered probe when it is still live and active, else null: a probe destroyed or
    /// switched off inside the bay (a wreck) leaves no exit, so the bay then reads as empty.
    engine::Transform* LiveTarget() const;
    /// True when a live probe is inside.
    bool Occupied() const { return hitCount > 0 && LiveTarget(); }

    static bool IsProbe(const engine::Collider* other);

    int hitCount = 0;
    engine::Ref<engine::Transform> target;
};
