#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Turns a part of a vehicle model with the steering of the second axis registry.
class TLJHear : public engine::Behaviour {
public:
    float nowangel = 0.0f;

    void Update() override;
    static void Reflect(engine::TypeBuilder<TLJHear>& t);
};
