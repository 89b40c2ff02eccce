#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// A marker component without behaviour that terrain objects carry.
class SetTerrain : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SetTerrain>&) {}
};
