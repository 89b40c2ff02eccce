#pragma once
#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

namespace mathf_detail {
// Mixed int/float arguments (Clamp(x, 0, 1) with a float x) must pick the float overload instead of
// being ambiguous, so the float versions are templates that need one float argument.
template <class A, class B>
concept AnyFloat = std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
    (std::floating_point<A> || std::floating_point<B>);
}  // namespace mathf_detail

/// Scalar helpers used all over the engine and the game. Angles are degrees unless a function is a
/// plain trigonometric one (Sin, Cos, ..., which take and return radians like the standard library).
struct Mathf {
    /// Pi and the factors turning degrees into radians (Deg2Rad) and back (Rad2Deg).
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a denormal, about 1.401298e-45).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    /// Positive and negative float infinity.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    /// `value` limited to [min, max]; assumes min <= max.
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    /// `value` limited to [min, max] as floats; assumes min <= max; NaN stays NaN.
    template <class V, class A, class B>
    requires(mathf_detail::AnyFloat<V, A> || mathf_detail::AnyFloat<V, B>) static constexpr float Clamp(V value, A min,
                                                                                                        B max)
    {
        return ClampF(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }
    /// `value` limited to [0, 1].
    static constexpr float Clamp01(float value) { return ClampF(value, 0.0f, 1.0f); }

    /// The smaller of two ints.
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    /// The larger of two ints.
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    /// The smaller of two numbers as float (used when at least one is a float).
    template <class A, class B>
    requires mathf_detail::AnyFloat<A, B>
    static constexpr float Min(A a, B b)
    {
        return static_cast<float>(a) < static_cast<float>(b) ? static_cast<float>(a) : static_cast<float>(b);
    }
    /// The larger of two numbers as float (used when at least one is a float).
    template <class A, class B>
    requires mathf_detail::AnyFloat<A, B>
    static constexpr float Max(A a, B b)
    {
        return static_cast<float>(a) > static_cast<float>(b) ? static_cast<float>(a) : static_cast<float>(b);
    }
    /// The smallest of the values; 0 for an empty list.
    static float Min(std::initializer_list<float> values);
    /// The largest of the values; 0 for an empty list.
    static float Max(std::initializer_list<float> values);
    /// The smallest of the values; 0 for an empty list.
    static int Min(std::initializer_list<int> values);
    /// The largest of the values; 0 for an empty list.
    static int Max(std::initializer_list<int> values);

    /// Absolute value of an int; INT_MIN, whose magnitude has no int, gives INT_MAX.
    static constexpr int Abs(int value)
    {
        return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                        : (value < 0 ? -value : value);
    }
    /// Absolute value as float.
    template <std::floating_point T>
    static float Abs(T value)
    {
        return std::fabs(static_cast<float>(value));
    }

    /// 1 for values >= 0 (including -0), -1 otherwise.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    /// Interpolates from a to b by t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    /// Interpolates from a to b by t, extrapolating outside [0, 1].
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Interpolates between two angles (degrees) the short way round, t clamped to [0, 1].
    static float LerpAngle(float a, float b, float t);
    /// Where `value` lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value)
    {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Moves `current` toward `target` by at most `maxDelta` without passing it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// MoveTowards for angles (degrees): goes the short way and lands exactly on `target`.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Hermite ease between `from` and `to` with t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);

    /// Critically damped spring from `current` toward `target`. `currentVelocity` is the caller's state
    /// between calls; `smoothTime` is roughly the time to reach the target (floored at 0.0001); speed is
    /// limited to `maxSpeed`. Never overshoots the target. A non-positive `deltaTime` changes nothing.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// SmoothDamp for angles (degrees), going the short way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    /// Wraps t into [0, length]: t - floor(t / length) * length. A non-positive length gives 0.
    static float Repeat(float t, float length);
    /// Bounces t back and forth between 0 and `length`. A non-positive length gives 0.
    static float PingPong(float t, float length);
    /// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);

    /// Nearest whole number; halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
    static float Round(float f);
    /// Round() as int; NaN gives 0 and values beyond the int range are clamped to it.
    static int RoundToInt(float f);
    /// Largest whole number <= f.
    static float Floor(float f) { return std::floor(f); }
    /// Smallest whole number >= f.
    static float Ceil(float f) { return std::ceil(f); }
    /// Floor() as int; NaN gives 0 and values beyond the int range are clamped to it.
    static int FloorToInt(float f);
    /// Ceil() as int; NaN gives 0 and values beyond the int range are clamped to it.
    static int CeilToInt(float f);

    /// True when a and b differ by less than a millionth of the larger magnitude (or 8 * Epsilon near 0).
    static bool Approximately(float a, float b);

    /// Square root; negative input gives NaN.
    static float Sqrt(float f) { return std::sqrt(f); }
    /// f raised to p.
    static float Pow(float f, float p) { return std::pow(f, p); }
    /// e raised to `power`.
    static float Exp(float power) { return std::exp(power); }
    /// Natural logarithm.
    static float Log(float f) { return std::log(f); }
    /// Logarithm of f in base p.
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    /// Base-10 logarithm.
    static float Log10(float f) { return std::log10(f); }
    /// Sine of an angle in radians.
    static float Sin(float radians) { return std::sin(radians); }
    /// Cosine of an angle in radians.
    static float Cos(float radians) { return std::cos(radians); }
    /// Tangent of an angle in radians.
    static float Tan(float radians) { return std::tan(radians); }
    /// Arc sine in radians; input outside [-1, 1] gives NaN.
    static float Asin(float f) { return std::asin(f); }
    /// Arc cosine in radians; input outside [-1, 1] gives NaN.
    static float Acos(float f) { return std::acos(f); }
    /// Arc tangent in radians.
    static float Atan(float f) { return std::atan(f); }
    /// Angle in radians of the point (x, y) from the +x axis, in [-PI, PI].
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    /// True for 1, 2, 4, 8, ...; false for 0 and negatives.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    /// Smallest power of two >= value; 1 for values <= 1, 2^30 for values above 2^30.
    static int NextPowerOfTwo(int value);
    /// The power of two nearest to value (ties go up); 1 for values <= 1, 2^30 at the top.
    static int ClosestPowerOfTwo(int value);

    /// Smooth deterministic 2D gradient noise in [0, 1]; equal inputs give equal outputs on every platform
    /// with IEEE floats. Whole-number coordinates give 0.5.
    static float PerlinNoise(float x, float y);

private:
    static constexpr float ClampF(float value, float min, float max)
    {
        return value < min ? min : (value > max ? max : value);
    }
};

}  // namespace engine
