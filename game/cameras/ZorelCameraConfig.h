#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/cameras/SmoothFollowData.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A list of presets kept on an object; read by nothing at run time.
class ZorelCameraConfig : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ZorelCameraConfig>& t);
    std::vector<SmoothFollowData> cameraList;
};
