#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class Helicopter;

/// A rotor: spins with rotor power and swaps solid blades for a blurred disc at speed.
class Airscrew : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Airscrew>& t);
    void Start() override;
    void Update() override;

    float maxSpeed = 1000.0f;
    float changeSpeed = 500.0f;
    float nowSpeed = 0.0f;
    engine::Ref<engine::GameObject> wingObj;
    engine::Ref<engine::GameObject> wingShadow;

private:
    engine::Ref<Helicopter> heli_;
};
