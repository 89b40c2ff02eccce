#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

/// A billboard that faces horizontally away from the main camera.
class LookAtCamera : public engine::Behaviour {
public:
    engine::Vector3 angle;

    void Update() override;
    void LookAtTarget();
    static void Reflect(engine::TypeBuilder<LookAtCamera>& t);
};
