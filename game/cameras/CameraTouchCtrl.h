#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

/// A touch orbit camera that keeps spinning slowly on its own.
class CameraTouchCtrl : public engine::Behaviour {
public:
    float speed = 0.5f;
    engine::Vector3 angle;
    engine::Vector3 nowAngle;
    engine::Vector3 oldAngle;

    void Start() override;
    void Update() override;
    /// "ResetCamera" observer; nothing to reset.
    void ResetCamera() {}

    static void Reflect(engine::TypeBuilder<CameraTouchCtrl>& t);
};
