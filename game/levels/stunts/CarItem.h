#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A car the player can drive over: after `keepTime` seconds under wheels in all, it is crushed
/// and reports "汽车".
class CarItem : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CarItem>& t);
    void Start() override;
    void Update() override;
    /// Wheel contact messages.
    void OnWheelHitEnter();
    void OnWheelHitExit();

    engine::Ref<engine::GameObject> normalState;
    engine::Ref<engine::GameObject> breakState;
    int hitCount = 0;
    float keepTime = 0.5f;
    engine::Ref<engine::ParticleSystem> par;
    bool hasbreak = false;

private:
    void Break();
};
