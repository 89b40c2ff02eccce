#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

/// Loops one 3D value of a rectangle from startValue to endValue through the tweening platform; the
/// value is what `Derived` drives: `static void Set(RectTransform*, Vector3)` puts it, and
/// `Tween Play(RectTransform*)` tweens it to endValue over `duration`. The tween ignores the time
/// scale. Starting or ending kills, without completing, every tween whose target is `item`,
/// including tweens that other components started on it.
template <class Derived>
class RectValueAnimation : public engine::Behaviour {
public:
    /// The fields in content order; `Derived::ReflectDrive` adds what its value needs after endValue.
    static void Reflect(engine::TypeBuilder<Derived>& t)
    {
        t.Field("delay", Own(&RectValueAnimation::delay))
            .Field("duration", Own(&RectValueAnimation::duration))
            .Field("item", Own(&RectValueAnimation::item))
            .Field("startValue", Own(&RectValueAnimation::startValue))
            .Field("endValue", Own(&RectValueAnimation::endValue));
        Derived::ReflectDrive(t);
        t.Field("easeType", Own(&RectValueAnimation::easeType))
            .Field("loopCount", Own(&RectValueAnimation::loopCount))
            .Field("loopType", Own(&RectValueAnimation::loopType))
            .Method("StartTween", &RectValueAnimation::StartTween)
            .Method("EndTween", &RectValueAnimation::EndTween);
    }

    /// Kills the tweens of `item`, puts the value at startValue and tweens it to endValue over
    /// `duration` seconds, loopCount passes of loopType, after `delay` seconds. Nothing without an item.
    void StartTween()
    {
        engine::RectTransform* rect = item.Get();
        if (!rect) return;
        engine::Tweens::KillTarget(rect);
        Derived::Set(rect, startValue);
        static_cast<Derived*>(this)
            ->Play(rect)
            .SetLoops(loopCount, loopType)
            .SetUpdate(true)
            .SetEase(easeType)
            .SetDelay(delay);
    }

    /// Kills the tweens of `item`; the value stays where it is.
    void EndTween()
    {
        if (engine::RectTransform* rect = item.Get()) engine::Tweens::KillTarget(rect);
    }

    /// StartTween, once: enabling the component again later does not restart it.
    void Start() override { StartTween(); }
    /// EndTween.
    void OnDestroy() override { EndTween(); }

    // Fields, in declaration order.
    float delay = 0.0f;
    float duration = 1.0f;
    engine::Ref<engine::RectTransform> item;
    engine::Vector3 startValue;
    engine::Vector3 endValue;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;

protected:
    /// A value without fields of its own adds none.
    static void ReflectDrive(engine::TypeBuilder<Derived>&) {}

    /// A field of this base as a field of `Derived`, so that the registry files it under Derived.
    template <class F>
    static F Derived::*Own(F RectValueAnimation::*member)
    {
        return member;
    }
};
