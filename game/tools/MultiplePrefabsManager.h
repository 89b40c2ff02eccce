#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Editor marker component; it has no behaviour of its own.
class MultiplePrefabsManager : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<MultiplePrefabsManager>&) {}
};
