/*
 * Feeds the device's tilt into a virtual input axis. Enabling chooses a registry and either adopts
 * an axis already there or registers its own; each frame then writes the scaled reading to
 * whichever axis is held.
 */
#include "game/vehicles/AccelerometerAxis.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualAxisRegistry.h"

void AccelerometerAxis::Reflect(engine::TypeBuilder<AccelerometerAxis>& t)
{
    t.Field("axisName", &AccelerometerAxis::axisName)
        .Field("gyroTiltMultiplier", &AccelerometerAxis::gyroTiltMultiplier)
        .Field("secondRegistry", &AccelerometerAxis::secondRegistry);
}

void AccelerometerAxis::OnEnable()
{
    auto* reg = secondRegistry ? engine::VirtualAxisRegistry::Second() : engine::VirtualAxisRegistry::Main();
    if (!reg) return;
    if (secondRegistry) {
        // The second registry's steering axis is shared with whoever registered it first.
        if (auto existing = reg->FindAxis(axisName)) {
            axis_ = existing;
            return;
        }
    }
    if (!axis_) axis_ = std::make_shared<engine::VirtualAxis>(axisName);
    registered_ = reg->RegisterAxis(axis_);
}

void AccelerometerAxis::OnDisable()
{
    // An axis in the second registry may be in use by another component, so disabling leaves it
    // registered.
    if (secondRegistry || !registered_) return;
    // The comparison keeps this from removing an axis that another component has since registered
    // under the same name.
    if (auto* reg = engine::VirtualAxisRegistry::Main(); reg && reg->FindAxis(axisName) == axis_)
        reg->UnregisterAxis(axisName);
    registered_ = false;
}

void AccelerometerAxis::Update()
{
    if (axis_) axis_->Update(engine::Input::Acceleration().x * gyroTiltMultiplier);
}
