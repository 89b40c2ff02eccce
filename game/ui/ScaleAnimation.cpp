#include "game/ui/ScaleAnimation.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector3;

void ScaleAnimation::Reflect(engine::TypeBuilder<ScaleAnimation>& t)
{
    t.Field("delay", &ScaleAnimation::delay)
        .Field("duration", &ScaleAnimation::duration)
        .Field("item", &ScaleAnimation::item)
        .Field("startValue", &ScaleAnimation::startValue)
        .Field("endValue", &ScaleAnimation::endValue)
        .Field("easeType", &ScaleAnimation::easeType)
        .Field("loopCount", &ScaleAnimation::loopCount)
        .Field("loopType", &ScaleAnimation::loopType)
        .Method("StartTween", &ScaleAnimation::StartTween)
        .Method("EndTween", &ScaleAnimation::EndTween);
}

void ScaleAnimation::StartTween()
{
    RectTransform* rect = item.Get();
    if (!rect) return;
    engine::Tweens::KillTarget(rect);
    rect->SetLocalScale(startValue);
    engine::TransformTween::Scale(rect, endValue, duration)
        .SetLoops(loopCount, loopType)
        .SetUpdate(true)
        .SetEase(easeType)
        .SetDelay(delay);
}

void ScaleAnimation::EndTween()
{
    if (RectTransform* rect = item.Get()) engine::Tweens::KillTarget(rect);
}

void ScaleAnimation::Start()
{
    StartTween();
}

void ScaleAnimation::OnDestroy()
{
    EndTween();
}
