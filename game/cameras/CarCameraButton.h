#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// A camera button's preset label; nothing reads it.
class CarCameraButton : public engine::Behaviour {
public:
    std::string cameraName;
    static void Reflect(engine::TypeBuilder<CarCameraButton>& t)
    {
        t.Field("cameraName", &CarCameraButton::cameraName);
    }
};
