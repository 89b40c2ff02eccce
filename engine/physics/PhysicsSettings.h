#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

/// The world's settings as the physics room takes them: plain values with the defaults of a world
/// nobody configured. Whoever reads them from content hands them over whole.
struct PhysicsSettings {
    static constexpr int LayerCount = 32;

    /// Every layer touches every other.
    static std::array<uint32_t, LayerCount> AllLayersTouch()
    {
        std::array<uint32_t, LayerCount> m;
        m.fill(0xFFFFFFFFu);
        return m;
    }

    Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f);
    /// Index = layer number; "" for unnamed layers.
    std::array<std::string, LayerCount> layerNames{"Default", "", "Ignore Raycast"};
    /// Bit j of collisionMatrix[i]: layers i and j touch. Kept symmetric by its writers.
    std::array<uint32_t, LayerCount> collisionMatrix = AllLayersTouch();
    /// Whether queries asking for the global setting see triggers.
    bool queriesHitTriggers = true;
};

}  // namespace engine
