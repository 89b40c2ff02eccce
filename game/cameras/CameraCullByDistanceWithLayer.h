#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Per-layer cull distances for the camera of its object (0: the far clip distance).
class CameraCullByDistanceWithLayer : public engine::Behaviour {
public:
    std::vector<std::string> layerName = std::vector<std::string>(32);
    std::vector<float> cullDistance = std::vector<float>(32, 0.0f);

    void Start() override;
    void ApplyConfugration();
    /// Every distance becomes the camera's far clip distance.
    void DefaultData();
    /// Distances of 0 or less become the far clip distance.
    void FreashData();

    static void Reflect(engine::TypeBuilder<CameraCullByDistanceWithLayer>& t);
};
