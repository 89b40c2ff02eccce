#pragma once
// Internal to engine/tween: the tween of one value read and written through a getter and a setter.
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSetter.h"

namespace engine::detail {

/// Arithmetic of a tweenable value: start + change * t, the change between two values, adding an
/// offset, and rounding for snapping.
template <class T>
struct TweenMath {
    static T Change(const T& from, const T& to) { return to - from; }
    static T Add(const T& value, const T& offset) { return value + offset; }
    static T At(const T& start, const T& change, int increments, float t)
    {
        return start + change * (float(increments) + t);
    }
    static T Snap(const T& v);
};

template <>
inline float TweenMath<float>::Snap(const float& v)
{
    return std::round(v);
}
template <>
inline Vector2 TweenMath<Vector2>::Snap(const Vector2& v)
{
    return {std::round(v.x), std::round(v.y)};
}
template <>
inline Vector3 TweenMath<Vector3>::Snap(const Vector3& v)
{
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
template <>
inline Vector4 TweenMath<Vector4>::Snap(const Vector4& v)
{
    return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)};
}
template <>
inline Color TweenMath<Color>::Snap(const Color& v)
{
    return {std::round(v.r), std::round(v.g), std::round(v.b), std::round(v.a)};
}

template <>
struct TweenMath<int> {
    static int Change(int from, int to) { return to - from; }
    static int Add(int value, int offset) { return value + offset; }
    static int At(int start, int change, int increments, float t)
    {
        return start + int(std::lround(double(change) * (double(increments) + double(t))));
    }
    static int Snap(int v) { return v; }
};

// Rotations: the change is the rotation from start to end; passes of an incremental loop turn on.
template <>
struct TweenMath<Quaternion> {
    static Quaternion Change(const Quaternion& from, const Quaternion& to) { return Quaternion::Inverse(from) * to; }
    static Quaternion Add(const Quaternion& value, const Quaternion& offset) { return value * offset; }
    static Quaternion At(const Quaternion& start, const Quaternion& change, int increments, float t)
    {
        float angle = 0.0f;
        Vector3 axis;
        change.ToAngleAxis(angle, axis);
        if (angle > 180.0f) angle -= 360.0f;  // the short way round
        return start * Quaternion::AngleAxis(angle * (float(increments) + t), axis);
    }
    static Quaternion Snap(const Quaternion& v) { return v; }
};

/// A tween of a value of type T. `endInput` is the end value given (an offset when relative, the
/// from value for a from-tween).
template <class T>
class ValueTweener final : public TweenCore {
public:
    ValueTweener(std::function<T()> get, TweenSetter<T> set, T endInput)
        : TweenCore(std::make_unique<ValueCold>(std::move(get), endInput)), setter(std::move(set))
    {
        if constexpr (std::is_same_v<T, float>) kind = Kind::Float;
        if constexpr (std::is_same_v<T, Vector2>) kind = Kind::Vector2;
        if constexpr (std::is_same_v<T, Vector3>) kind = Kind::Vector3;
        if constexpr (std::is_same_v<T, Color>) kind = Kind::Color;
    }

    void Capture() override
    {
        if (isFrom) return;  // both ends were fixed when it became a from-tween
        start = Values().getter();
        const T end = relative ? TweenMath<T>::Add(start, Values().input) : Values().input;
        change = TweenMath<T>::Change(start, end);
    }

    void Apply(int loopIndex, double loopPosition) final { Write(loopIndex, Fraction(loopIndex, loopPosition)); }
    /// Apply for a position inside a pass (see TweenCore::AdvanceAs).
    [[gnu::always_inline]] void ApplyInPass(int loopIndex, double loopPosition)
    {
        Write(loopIndex, FractionInPass(loopIndex, loopPosition));
    }
    /// Writes the value at eased fraction `t` of pass `loopIndex`.
    [[gnu::always_inline]] void Write(int loopIndex, float t)
    {
        const int increments = static_cast<LoopType>(loopType) == LoopType::Incremental ? loopIndex : 0;
        T v = TweenMath<T>::At(start, change, increments, t);
        if (snapping) v = TweenMath<T>::Snap(v);
        setter(v);
    }

    bool MakeFrom(bool relativeFrom) override
    {
        if (started) return false;
        isFrom = true;
        relative = relativeFrom;
        RefreshFrom();
        return true;
    }

    void RefreshFrom() override
    {
        if (!isFrom || started || !TargetAlive()) return;
        if (!Values().fromCaptured) {
            Values().end = Values().getter();
            Values().fromCaptured = true;
        }
        start = relative ? TweenMath<T>::Add(Values().end, Values().input) : Values().input;
        change = TweenMath<T>::Change(start, Values().end);
        setter(snapping ? TweenMath<T>::Snap(start) : start);
    }

    /// What only the start and a from-tween read.
    struct ValueCold : Cold {
        ValueCold(std::function<T()> get, T endInput) : getter(std::move(get)), input(endInput) {}
        std::function<T()> getter;
        T input{};
        T end{};  // a from-tween's end, read once
        bool fromCaptured = false;
    };

    ValueCold& Values() { return static_cast<ValueCold&>(*cold); }

    // The values Apply reads and the setter, right after the base's hot state (a float's two in
    // the base's tail padding).
    T start{};
    T change{};
    TweenSetter<T> setter;
};

// The walk reads a float tween whole: one cache line, and the pool starts such blocks on one.
static_assert(sizeof(ValueTweener<float>) == 64, "a float tween is 64 bytes");

}  // namespace engine::detail
