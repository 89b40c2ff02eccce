#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Loops a rectangle's local scale from startValue to endValue through the tweening platform.
/// The tween ignores the time scale. Starting or ending kills, without completing, every tween whose
/// target is `item`, including tweens that other components started on it.
class ScaleAnimation : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ScaleAnimation>& t);

    /// Kills the tweens of `item`, puts the local scale at startValue and tweens it to endValue over `duration`
    /// seconds, loopCount passes of loopType, after `delay` seconds. Nothing without an item.
    void StartTween();
    /// Kills the tweens of `item`; the value stays where it is.
    void EndTween();

    /// StartTween, once: enabling the component again later does not restart it.
    void Start() override;
    /// EndTween.
    void OnDestroy() override;

    // Fields, in declaration order.
    float delay = 0.0f;
    float duration = 1.0f;
    engine::Ref<engine::RectTransform> item;
    engine::Vector3 startValue;
    engine::Vector3 endValue;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;
};
