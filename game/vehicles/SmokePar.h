/*
 * Declares a behaviour with a particle system reference and a public speed, and keeps a last
 * position and a start rate as private state between calls.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Exhaust smoke that stops emitting at speed.
class SmokePar : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SmokePar>& t);
    void Start() override;
    void Update() override;

    engine::Ref<engine::ParticleSystem> smoke;
    float speed = 0.0f;

private:
    engine::Vector3 lastPosition_;
    float startRate_ = 0.0f;
};
