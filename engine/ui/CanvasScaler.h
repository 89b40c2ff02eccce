#pragma once
#include <bit>
#include <cstdint>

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
    /// The last answer, when the screen and every setting hold the very bits they had when it was
    /// worked out (the same inputs give the same answer); false otherwise, leaving `result` alone.
    bool SameAsLast(Vector2 screenSize, float& result) const
    {
        const Memo& m = memo_;
        if (!m.known || std::bit_cast<uint64_t>(screenSize) != m.screenBits || Inputs() != m.inputs) return false;
        result = m.result;
        return true;
    }

private:
    // The settings' bits, in the order they lie in the object, so a comparison reads them in one pass.
    struct InputBits {
        uint32_t mode, factor, referenceX, referenceY, match, blend;
        bool operator==(const InputBits&) const = default;
    };
    InputBits Inputs() const
    {
        return {uint32_t(uiScaleMode),
                std::bit_cast<uint32_t>(scaleFactor),
                std::bit_cast<uint32_t>(referenceResolution.x),
                std::bit_cast<uint32_t>(referenceResolution.y),
                uint32_t(screenMatchMode),
                std::bit_cast<uint32_t>(matchWidthOrHeight)};
    }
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
        // The same inputs as bits (see SameAsLast).
        uint64_t screenBits = 0;
        InputBits inputs{};
    };
    mutable Memo memo_;
};

}  // namespace engine
