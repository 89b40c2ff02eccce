#include "game/ui/ColorAniamtion.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

void ColorAniamtion::Reflect(engine::TypeBuilder<ColorAniamtion>& t)
{
    t.Field("delay", &ColorAniamtion::delay)
        .Field("duration", &ColorAniamtion::duration)
        .Field("item", &ColorAniamtion::item)
        .Field("currentValue", &ColorAniamtion::currentValue)
        .Field("startValue", &ColorAniamtion::startValue)
        .Field("endValue", &ColorAniamtion::endValue)
        .Field("easeType", &ColorAniamtion::easeType)
        .Field("loopCount", &ColorAniamtion::loopCount)
        .Field("loopType", &ColorAniamtion::loopType)
        .Field("colorGradient", &ColorAniamtion::colorGradient)
        .Method("StartTween", &ColorAniamtion::StartTween)
        .Method("EndTween", &ColorAniamtion::EndTween);
}

void ColorAniamtion::StartTween()
{
    engine::Tweens::KillId(engine::TweenId(this));
    currentValue = startValue;
    ApplyValue();
    // The tween's target is this component: it dies with it, and ApplyValue checks the graphic.
    engine::Tween::To(
        this, [this] { return currentValue; }, [this](float v) { currentValue = v; }, endValue, duration)
        .SetId(engine::TweenId(this))
        .SetLoops(loopCount, loopType)
        .SetUpdate(true)
        .SetEase(easeType)
        .SetDelay(delay)
        .OnUpdate([this] { ApplyValue(); });
}

void ColorAniamtion::EndTween()
{
    engine::Tweens::KillId(engine::TweenId(this));
}

void ColorAniamtion::ApplyValue()
{
    if (engine::Graphic* graphic = item.Get()) graphic->SetColor(colorGradient.Evaluate(currentValue));
}

void ColorAniamtion::Start()
{
    StartTween();
}

void ColorAniamtion::OnDestroy()
{
    EndTween();
}
