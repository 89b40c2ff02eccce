#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A ramp alignment aid: a player vehicle entering nearly straight is lined up with the trigger's
/// heading and centre line; with `keep`, the line-up is repeated while it stays inside.
class PositionFixedTrigger : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<PositionFixedTrigger>& t);
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// Heading and centre line of the trigger applied to `target`; with `velocity`, its spin stops and
    /// its velocity follows its new forward direction at the same speed.
    void Align(engine::GameObject* target, bool velocity) const;

    engine::Ref<engine::GameObject> target;
    bool keep = false;

private:
    float times = 0.5f;
};
