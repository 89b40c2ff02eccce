#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Helicopter;
class HelicopterCtrl;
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
    /// The helicopter's first controller, looked up again only when its components change.
    HelicopterCtrl* Ctrl(Helicopter& heli);

    engine::Ref<Helicopter> helicopter_;
    engine::Ref<SmoothFollow> rig_;
    engine::Ref<HelicopterCtrl> ctrl_;
    uint64_t ctrlOf_ = 0, ctrlVersion_ = 0;  // the helicopter's handle and components version then
    // The body's attitude as Euler angles, for the local rotation it was worked out from.
    bool attitudeKnown_ = false;
    engine::Quaternion attitudeFor_;
    engine::Vector3 attitude_;
};
