#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

/// Keeps a snow emitter ahead of the main camera, measured horizontally, and raised along its up axis.
class SnowCtrl : public engine::Behaviour {
public:
    float distanc = 0.5f;
    float height = 0.5f;
    /// The camera's horizontal forward direction of this frame.
    engine::Vector3 dir;

    void Update() override;
    static void Reflect(engine::TypeBuilder<SnowCtrl>& t);
};
