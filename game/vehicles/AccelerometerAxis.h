#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class VirtualAxis;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Tilt steering: writes the device's x acceleration times a multiplier to an axis, unclamped.
/// With `secondRegistry` it writes the second registry (sharing an axis already there).
class AccelerometerAxis : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<AccelerometerAxis>& t);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::string axisName = "Horizontal";
    float gyroTiltMultiplier = 2.0f;
    bool secondRegistry = false;

private:
    std::shared_ptr<engine::VirtualAxis> axis_;
    bool registered_ = false;
};
