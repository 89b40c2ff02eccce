#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A fire the helicopter puts out. Each water drop (a collider tagged "Water") that touches it takes one
/// from `hp`, and the fire goes out when `hp` falls below 0; a fire set up with a negative `hp` goes out
/// at the first contact of any collider. Going out stops the flames and the sound, sets `hasOver` for
/// the task polling it, and closes one sub-task of the fire-level controller above it.
class FirePoint : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<FirePoint>& t);

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    /// Counts one contact, a water drop or not; true when it put the fire out.
    bool Contact(bool water);

    int hp = 5;
    engine::Ref<engine::ParticleSystem> par;
    bool hasOver = false;

private:
    void GoOut();
};
