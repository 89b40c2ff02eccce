#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LensFlare;
template <class T>
class TypeBuilder;
}  // namespace engine

class CarComponent;

/// The roof light: pulses its lens flare while the siren is on, dark otherwise.
class AmbulanceLight : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<AmbulanceLight>& t);
    void Start() override;
    void FixedUpdate() override;

    float speed = 1.0f;
    engine::Ref<CarComponent> carcomponent;
    float Brightness = 0.0f;
    float nowBrightness = 0.0f;
    bool isWeak = false;

private:
    engine::Ref<engine::LensFlare> flare_;
};
