#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

class Helicopter;
class SmoothFollow;

/// On the rig: tilts the default helicopter preset "Camera" with the helicopter's attitude and points
/// it down near fires. Only the rig's active copy of the preset changes.
class HelicopterCameraEx : public engine::Behaviour {
public:
    engine::Vector3 angleSave;
    engine::Vector3 positionsave;
    engine::Vector3 oldAngleSave;
    engine::Vector3 oldPositionOffset;

    void Awake() override;
    void Update() override;
    /// Takes the rig's target's helicopter and the active preset's base offsets.
    void CameraDataFreash();

    static void Reflect(engine::TypeBuilder<HelicopterCameraEx>& t);

private:
    engine::Ref<Helicopter> helicopter_;
    engine::Ref<SmoothFollow> rig_;
};
