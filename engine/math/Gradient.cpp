/*
 * Evaluates a colour ramp by reading two independent key lists, one for RGB and one for alpha,
 * through a shared lookup. SetKeys sorts both lists by time, and the lookup depends on that order
 * because it takes the first key at or after the requested time. Evaluate joins the two readings,
 * so the alpha stored in a colour key never reaches the result.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// One reading for both key lists: `get` takes a key to the quantity being blended.
template <class Key, class Value, class Get, class Blend>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Get get, Blend blend)
{
    if (keys.empty()) return fallback;
    // A NaN time matches no key, so it reads the last one in either mode.
    auto next = std::find_if(keys.begin(), keys.end(), [time](const Key& k) { return k.time >= time; });
    if (mode == GradientMode::Fixed) return get(next == keys.end() ? keys.back() : *next);
    if (next == keys.begin()) return get(keys.front());
    if (next == keys.end()) return get(keys.back());
    const Key& before = *(next - 1);
    float span = next->time - before.time;
    // The search leaves `time` after `before` and no later than `next`: keys at 0.2 and 0.6 read
    // at 0.3 give t = 0.25.
    float t = span > 0.0f ? (time - before.time) / span : 1.0f;
    return blend(get(before), get(*next), t);
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{GradientColorKey(Color::White(), 0.0f), GradientColorKey(Color::White(), 1.0f)},
      alphaKeys_{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)}
{
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
{
    // Stability matters for keys that share a time: they keep the caller's order, so the ramp
    // blends up to the first of them and continues from the last, which makes a hard step.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const
{
    Color rgb = Sample(
        colorKeys_, time, mode, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
    float alpha = Sample(
        alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
