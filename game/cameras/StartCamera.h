#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

/// The intro tour: shows the three viewpoints "StartCameraPoint1" to "StartCameraPoint3" (children of
/// its object) with the presets "StartCamera1" to "StartCamera3", once per creation.
class StartCamera : public engine::Behaviour {
public:
    void Awake() override;
    engine::Routine CameraDeal();

    static void Reflect(engine::TypeBuilder<StartCamera>&) {}
};
