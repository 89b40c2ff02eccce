/*
 * Computes the scale factor for a screen size and remembers it with its inputs. The inline checks
 * in the header reuse that answer while nothing has changed, and otherwise ComputeScaleFactor
 * calls Recompute.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t)
{
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::Recompute(Vector2 screenSize) const
{
    Memo& m = memo_;
    // Each setting that Compute reads must be stored here, both as a value and in Inputs, or a
    // change to it would go unnoticed.
    m.known = true;
    m.screen = screenSize;
    m.reference = referenceResolution;
    m.mode = uiScaleMode;
    m.match = screenMatchMode;
    m.factor = scaleFactor;
    m.blend = matchWidthOrHeight;
    m.screenBits = std::bit_cast<uint64_t>(screenSize);
    m.inputs = Inputs();
    m.result = Compute(screenSize);
    return m.result;
}

float CanvasScaler::Compute(Vector2 screenSize) const
{
    float s = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        // Keeps zero and negative sizes out of the divisions and logarithms.
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
            return 1.0f;
        float rw = screenSize.x / referenceResolution.x;
        float rh = screenSize.y / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                float t = Mathf::Clamp01(matchWidthOrHeight);
                // Ratios of 2 and 0.5 blended at 0.5 cancel out to 1, where a plain average would
                // give 1.25.
                s = std::pow(2.0f, Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), t));
                break;
            }
            case ScreenMatchMode::Expand:
                // A 1600x900 screen against 800x600 has ratios 2 and 1.5: Expand gives 1.5, Shrink
                // 2.
                s = std::min(rw, rh);
                break;
            case ScreenMatchMode::Shrink:
                s = std::max(rw, rh);
                break;
        }
    }
    return s > 0 && std::isfinite(s) ? s : 1.0f;
}

}  // namespace engine
