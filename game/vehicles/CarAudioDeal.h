#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Registers its object's audio source with the sound settings.
class CarAudioDeal : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CarAudioDeal>& t);
    void Start() override;
};
