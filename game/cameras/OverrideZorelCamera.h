#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "game/cameras/SmoothFollowData.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class SmoothFollow;

/// Reads the scene rig's active preset and can write it back as an override.
class OverrideZorelCamera : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<OverrideZorelCamera>& t);
    void ReadNowCameraData();
    void OverrideTargetData(SmoothFollow* nowCamera);

    std::string cameraName;
    SmoothFollowData cameraData;
};
