#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Graphic;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Loops a float from startValue to endValue through the tweening platform and colours a graphic with
/// the gradient at that value. The tween ignores the time scale and carries this component as its
/// identifier, so starting or ending kills only this component's tweens.
class ColorAniamtion : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ColorAniamtion>& t);

    /// Kills this component's tweens, applies startValue at once and tweens to endValue over `duration`
    /// seconds, loopCount passes of loopType, after `delay` seconds, re-applying on every update.
    void StartTween();
    /// Kills this component's tweens; the colour stays where it is.
    void EndTween();
    /// The graphic's colour = colorGradient at currentValue (nothing without a graphic).
    void ApplyValue();

    /// StartTween, once.
    void Start() override;
    /// EndTween.
    void OnDestroy() override;

    // Fields, in declaration order.
    float delay = 0.0f;
    float duration = 1.0f;
    engine::Ref<engine::Graphic> item;
    float currentValue = 0.0f;
    float startValue = 0.0f;
    float endValue = 0.0f;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;
    engine::Gradient colorGradient;
};
