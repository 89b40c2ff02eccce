#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// The final landing pad: wins the level when the helicopter stands on it with its rotor stopped.
class HelicopterParkArea : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<HelicopterParkArea>& t);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;

    engine::Ref<engine::GameObject> target;
    bool parkOver = false;
    engine::Ref<engine::GameObject> parview;
    engine::Ref<engine::GameObject> parkare;

private:
    void DestroyBar();
};
