#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Moves its object to the top of the scene hierarchy at start, keeping its world placement.
class SetParent : public engine::Behaviour {
public:
    void Start() override;
    static void Reflect(engine::TypeBuilder<SetParent>&) {}
};
