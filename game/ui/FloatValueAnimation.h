#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

/// Loops a float of the component from startValue to endValue through the tweening platform and
/// shows it on every update. `Derived` holds the value (`float& Current()`) and shows it
/// (`void ApplyValue()`). The tween ignores the time scale and carries this component as its target
/// and identifier, so it dies with the component and starting or ending kills only its own tweens.
template <class Derived>
class FloatValueAnimation : public engine::Behaviour {
public:
    /// Kills this component's tweens, applies startValue at once and tweens to endValue over `duration`
    /// seconds, loopCount passes of loopType, after `delay` seconds, re-applying on every update.
    void StartTween()
    {
        engine::Tweens::KillId(engine::TweenId(this));
        Self().Current() = startValue;
        Self().ApplyValue();
        engine::Tween::To(
            this, [this] { return Self().Current(); }, [this](float v) { Self().Current() = v; }, endValue, duration)
            .SetId(engine::TweenId(this))
            .SetLoops(loopCount, loopType)
            .SetUpdate(true)
            .SetEase(easeType)
            .SetDelay(delay)
            .OnUpdate([this] { Self().ApplyValue(); });
    }

    /// Kills this component's tweens; what the value shows stays as it is.
    void EndTween() { engine::Tweens::KillId(engine::TweenId(this)); }

    /// StartTween, once.
    void Start() override { StartTween(); }
    /// EndTween.
    void OnDestroy() override { EndTween(); }

    // Fields; `Derived` lists them for content in its own order.
    float delay = 0.0f;
    float duration = 1.0f;
    float startValue = 0.0f;
    float endValue = 0.0f;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;

protected:
    /// A field of this base as a field of `Derived`, so that the registry files it under Derived.
    template <class F>
    static F Derived::*Own(F FloatValueAnimation::*member)
    {
        return member;
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};
