#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

class AnimationCurve;

/// Named easing functions. Each maps the fraction of a pass (0 at its start, 1 at its end) to the
/// fraction of the change applied. `Unset` stands for the tween system's default ease.
/// The numeric values are stable: content may store eases as numbers or by these names.
enum class Ease : uint8_t {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The easing formulas, for tweens and for anyone who needs the same curves.
class Easing {
public:
    /// Overshoot of the back eases when none is given (about 10% past the end).
    static constexpr float DefaultOvershoot = 1.70158f;

    /// The eased fraction for `t` in [0, 1]. Every named ease gives exactly 0 at t <= 0 and exactly 1 at
    /// t >= 1. `overshootOrAmplitude` is the overshoot of the back eases and the amplitude of the elastic
    /// eases (values below 1 act as 1); `period` is the elastic period (0 picks 0.3, or 0.45 for
    /// in-out). `Unset` is treated as Linear here: resolving the default is the tween system's job.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f);
    /// Eases by a curve: `t` in [0, 1] is spread over the curve's key times (first to last key) and the
    /// curve's value there is returned. A curve without keys gives 0, a one-key curve its key's value.
    static float Evaluate(const AnimationCurve& curve, float t);

    /// The name of an ease as content writes it ("Linear", "OutBack", ...).
    static std::string_view Name(Ease ease);
    /// The ease named `name` (exact, case-sensitive); false when it names none.
    static bool Parse(std::string_view name, Ease& out);
    /// Number of values of Ease, Unset included.
    static constexpr int Count = static_cast<int>(Ease::InOutBounce) + 1;
};

}  // namespace engine
