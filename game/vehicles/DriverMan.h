#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The driver figure: turns its animation with the second registry's steering.
class DriverMan : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<DriverMan>& t);
    void Update() override;
};
