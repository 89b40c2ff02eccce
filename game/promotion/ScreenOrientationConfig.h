#pragma once
#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/platform/ScreenOrientation.h"

namespace PromotSystem {

/// A screen orientation with the auto-rotation permissions to apply with it.
struct ScreenOrientationConfig {
    std::string tempName;
    engine::ScreenOrientation orientation = engine::ScreenOrientation::AutoRotation;
    bool autorotateToPortrait = false;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeRight = false;
    bool autorotateToLandscapeLeft = false;

    /// Whether the screen may show `targetOrientation` under this configuration.
    bool IsAvailableOrientation(engine::ScreenOrientation targetOrientation) const;
    /// Landscape-right reads as landscape-left and upside-down as portrait.
    static engine::ScreenOrientation ClampScreenOrientationType(engine::ScreenOrientation target);
    std::string ToString() const;
    static void Reflect(engine::TypeBuilder<ScreenOrientationConfig>& t);
};

}  // namespace PromotSystem
