#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

/// A test fixture: gives its rigid body a fixed velocity at start.
class Ctrl : public engine::Behaviour {
public:
    engine::Vector3 speed;
    engine::Vector3 target;

    void Start() override;
    static void Reflect(engine::TypeBuilder<Ctrl>& t);
};
