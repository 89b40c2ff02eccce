#include "game/vehicles/AccelerometerAxis.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/VirtualAxis.h"

void AccelerometerAxis::Reflect(engine::TypeBuilder<AccelerometerAxis>& t)
{
    t.Field("axisName", &AccelerometerAxis::axisName)
        .Field("gyroTiltMultiplier", &AccelerometerAxis::gyroTiltMultiplier)
        .Field("secondRegistry", &AccelerometerAxis::secondRegistry);
}

void AccelerometerAxis::OnEnable() {}

void AccelerometerAxis::OnDisable() {}

void AccelerometerAxis::Update() {}
