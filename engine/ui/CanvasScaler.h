#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

template <class T>
class TypeBuilder;

/// How a canvas scaler picks the scale factor.
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
/// How a screen of another shape than the reference resolution is matched.
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

/// Sets its canvas's scale factor. ConstantPixelSize uses `scaleFactor`. ScaleWithScreenSize compares
/// the screen with `referenceResolution`: MatchWidthOrHeight blends the width and height ratios on a
/// log2 scale by `matchWidthOrHeight` (0 = width, 1 = height), Expand takes the smaller ratio (the
/// whole reference area stays visible), Shrink the larger.
class CanvasScaler : public Behaviour {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<CanvasScaler>& t);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    /// The scale factor for a screen of `screenSize` pixels (1 when the settings give none).
    float ComputeScaleFactor(Vector2 screenSize) const
    {
        // Compared exactly (Vector2's == is approximate): any change of an input gives a fresh answer.
        const Memo& m = memo_;
        if (m.known && m.screen.x == screenSize.x && m.screen.y == screenSize.y &&
            m.reference.x == referenceResolution.x && m.reference.y == referenceResolution.y && m.mode == uiScaleMode &&
            m.match == screenMatchMode && m.factor == scaleFactor && m.blend == matchWidthOrHeight)
            return m.result;
        return Recompute(screenSize);
    }

private:
    float Recompute(Vector2 screenSize) const;
    float Compute(Vector2 screenSize) const;

    // The last answer and every input it came from: the public fields may change at any time, so a
    // reuse compares them all (canvases ask several times a frame; the blend costs a pow and two log2).
    struct Memo {
        bool known = false;
        Vector2 screen, reference;
        ScaleMode mode = ScaleMode::ConstantPixelSize;
        ScreenMatchMode match = ScreenMatchMode::MatchWidthOrHeight;
        float factor = 0, blend = 0, result = 1;
    };
    mutable Memo memo_;
};

}  // namespace engine
