#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Cycles its light's colour through red, green and blue and back, for ever.
class LightChange : public engine::Behaviour {
public:
    void Start() override;
    static void Reflect(engine::TypeBuilder<LightChange>&) {}
};
