#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "game/ui/FloatValueAnimation.h"

namespace engine {
class Graphic;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Loops currentValue from startValue to endValue and colours a graphic with the gradient at that
/// value (see FloatValueAnimation).
class ColorAniamtion : public FloatValueAnimation<ColorAniamtion> {
public:
    static void Reflect(engine::TypeBuilder<ColorAniamtion>& t);

    /// The graphic's colour = colorGradient at currentValue (nothing without a graphic).
    void ApplyValue();
    float& Current() { return currentValue; }

    engine::Ref<engine::Graphic> item;
    float currentValue = 0.0f;
    engine::Gradient colorGradient;
};
