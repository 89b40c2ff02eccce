/*
 * Turns the fraction of a pass into the fraction of the change to apply, by a named formula or a
 * curve, and maps eases to and from their names. Evaluate settles both ends first and then picks
 * the formula; the power, bounce and elastic eases share the helpers, which leave the exact ends
 * to it. The in-out eases pass through 0.5 at mid-pass. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/math/AnimationCurve.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Indexed by the numeric value of an ease, so the order must match the enum; swapping two entries
// compiles but makes Name and Parse answer the wrong ease.
constexpr std::array<std::string_view, Easing::Count> kNames = {
    "Unset",      "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",
    "OutBack",    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

float PowIn(float t, int power)
{
    float r = 1.0f;
    for (int i = 0; i < power; ++i) r *= t;
    return r;
}

float PowOut(float t, int power)
{
    return 1.0f - PowIn(1.0f - t, power);
}

// Each half is PowIn at double speed and half height, the second one mirrored: with power 2, t
// 0.25 gives 0.125 and t 0.75 gives 0.875.
float PowInOut(float t, int power)
{
    if (t < 0.5f) return PowIn(2.0f * t, power) * 0.5f;
    return 1.0f - PowIn(2.0f - 2.0f * t, power) * 0.5f;
}

// Four parabolas, each shifted to its own lowest point and lifted so that neighbours meet at 1. n
// is d squared, so the first arc reaches 1 at t = 1/d, where the second gives 0.25 + 0.75.
// Changing one constant alone would open a jump between arcs.
float BounceOut(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The elastic shape: a sine under an exponential envelope; amplitudes below 1 would not reach the
// end value, so they are lifted to 1.
float ElasticPhase(float amplitude, float period)
{
    // Shifts the sine so that amplitude times sine is -1 at the anchored end: amplitude 1 and
    // period 0.3 give 0.075, a quarter period. Callers lift the amplitude first, as asin of more
    // than 1 is NaN.
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float ElasticIn(float t, float amplitude, float period)
{
    if (period <= 0.0f) period = 0.3f;
    if (amplitude < 1.0f) amplitude = 1.0f;
    const float s = ElasticPhase(amplitude, period);
    const float u = t - 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / period));
}

float ElasticOut(float t, float amplitude, float period)
{
    if (period <= 0.0f) period = 0.3f;
    if (amplitude < 1.0f) amplitude = 1.0f;
    const float s = ElasticPhase(amplitude, period);
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float ElasticInOut(float t, float amplitude, float period)
{
    if (period <= 0.0f) period = 0.45f;
    if (amplitude < 1.0f) amplitude = 1.0f;
    const float s = ElasticPhase(amplitude, period);
    // u runs from -1 to 1. At u = 0 the wave is -1/amplitude, so both branches give 0.5 and the
    // halves join.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * kTwoPi / period);
    if (u < 0.0f) return -0.5f * amplitude * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * amplitude * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

}  // namespace

// A NaN t fails the first comparison and gives 0. The early returns also cover formulas that miss
// their ends: InExpo alone would give about 0.001 at t = 0. Between the ends, back and elastic
// eases may leave [0, 1].
float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period)
{
    // Exact ends keep a finished tween exactly on its end value whatever the formula's rounding.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return PowIn(t, 2);
        case Ease::OutQuad:
            return PowOut(t, 2);
        case Ease::InOutQuad:
            return PowInOut(t, 2);
        case Ease::InCubic:
            return PowIn(t, 3);
        case Ease::OutCubic:
            return PowOut(t, 3);
        case Ease::InOutCubic:
            return PowInOut(t, 3);
        case Ease::InQuart:
            return PowIn(t, 4);
        case Ease::OutQuart:
            return PowOut(t, 4);
        case Ease::InOutQuart:
            return PowInOut(t, 4);
        case Ease::InQuint:
            return PowIn(t, 5);
        case Ease::OutQuint:
            return PowOut(t, 5);
        case Ease::InOutQuint:
            return PowInOut(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            return 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot too; with the
            // default overshoot this factor brings the dip back to about 0.1, as in InBack.
            const float k = s * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((k + 1.0f) * v + k) + 2.0f);
        }
        case Ease::InElastic:
            return ElasticIn(t, s, period);
        case Ease::OutElastic:
            return ElasticOut(t, s, period);
        case Ease::InOutElastic:
            return ElasticInOut(t, s, period);
        case Ease::InBounce:
            return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t));
            return 0.5f * (1.0f + BounceOut(2.0f * t - 1.0f));
    }
    // Reached only by a value outside the enum, such as an unknown number cast to Ease; it acts as
    // Linear.
    return t;
}

float Easing::Evaluate(const AnimationCurve& curve, float t)
{
    const auto& keys = curve.Keys();
    if (keys.empty()) return 0.0f;
    const float first = keys.front().time;
    const float last = keys.back().time;
    // Keys from time 2 to time 6 with t 0.25 read the curve at time 3. t is not clamped here, so
    // an overshooting t asks for a time outside the keys.
    return curve.Evaluate(first + (last - first) * t);
}

std::string_view Easing::Name(Ease ease)
{
    const int i = static_cast<int>(ease);
    return i >= 0 && i < Count ? kNames[static_cast<size_t>(i)] : std::string_view("Unset");
}

// The table index is the ease's value. Without a match `out` keeps what it held; "Unset" counts as
// a match.
bool Easing::Parse(std::string_view name, Ease& out)
{
    for (int i = 0; i < Count; ++i) {
        if (kNames[static_cast<size_t>(i)] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
