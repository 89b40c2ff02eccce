#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A light's glare as state: brightness, colour and fade speed.
class LensFlare : public Behaviour {
public:
    static void Reflect(TypeBuilder<LensFlare>& t);

    float brightness = 1.0f;
    Color color = Color::White();
    float fadeSpeed = 3.0f;
};

}  // namespace engine
