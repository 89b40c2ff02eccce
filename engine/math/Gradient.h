#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A colour stop of a Gradient; only the RGB of `color` is used (alpha comes from the alpha keys).
struct GradientColorKey {
    Color color;
    float time = 0.0f;

    /// Black at time 0.
    constexpr GradientColorKey() = default;
    /// From components.
    constexpr GradientColorKey(Color color, float time) : color(color), time(time) {}
};

/// An alpha stop of a Gradient.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    /// Opaque at time 0.
    constexpr GradientAlphaKey() = default;
    /// From components.
    constexpr GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}
};

/// How a Gradient reads between keys.
enum class GradientMode {
    Blend,  ///< linear between neighbouring keys, the end keys' values outside them
    Fixed,  ///< the value of the first key whose time is >= t (the last key beyond all keys)
};

/// A colour ramp over t in [0, 1] with separate colour and alpha keys. By default white and opaque.
class Gradient {
public:
    GradientMode mode = GradientMode::Blend;

    /// White from 0 to 1, fully opaque.
    Gradient();

    /// Replaces the keys; each list is sorted by time (stably). An empty colour list reads white and an
    /// empty alpha list reads opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// The colour keys, sorted by time.
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    /// The alpha keys, sorted by time.
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

    /// The colour at `time` (RGB from the colour keys, alpha from the alpha keys) under `mode`.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
