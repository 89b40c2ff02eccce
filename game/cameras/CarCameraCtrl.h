#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

/// A chase camera that keeps `distance` from its target along a direction in the target's frame.
class CarCameraCtrl : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 0.0f;
    float changeSpeed = 1.0f;
    engine::Vector3 dir;
    engine::Vector3 nownormalized;

    void Update() override;
    static void Reflect(engine::TypeBuilder<CarCameraCtrl>& t);
};
