#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Swells its object while the pointer presses it: pointer down tweens the local scale to scaleTarget,
/// pointer up and pointer exit tween it back to oldScale (a fixed value, not the scale the object had).
/// The tweens ignore the time scale; a new one does not kill the one running.
class ButtonScaleTween : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
public:
    static void Reflect(engine::TypeBuilder<ButtonScaleTween>& t);

    /// Tweens to scaleTarget over tweenTime with `ease`.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// Tweens back to oldScale.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    /// Tweens back to oldScale.
    void OnPointerExit(engine::PointerEventData& eventData) override;

    engine::Vector3 scaleTarget{1.1f, 1.1f, 1.1f};
    float tweenTime = 0.3f;
    engine::Ease ease = engine::Ease::OutExpo;
    engine::Vector3 oldScale{1.0f, 1.0f, 1.0f};

private:
    void ScaleTo(engine::Vector3 target);
};
