#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/WheelCollider.h"

/// Places a wheel model where its wheel collider is.
class WheelFollow : public engine::Behaviour {
public:
    engine::Ref<engine::WheelCollider> wheel;

    void Update() override;
    static void Reflect(engine::TypeBuilder<WheelFollow>& t);
};
