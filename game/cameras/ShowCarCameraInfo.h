#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

/// Glides the main camera to a stored local position whenever its object is enabled.
class ShowCarCameraInfo : public engine::Behaviour {
public:
    engine::Vector3 targetPosition;

    void OnEnable() override;
    /// Stores the main camera's local position.
    void ReadTargetCamera();
    /// Puts the main camera at the stored position at once.
    void SetTargetCamera();

    static void Reflect(engine::TypeBuilder<ShowCarCameraInfo>& t);
};
