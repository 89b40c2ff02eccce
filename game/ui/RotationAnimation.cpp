#include "game/ui/RotationAnimation.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector3;

void RotationAnimation::Reflect(engine::TypeBuilder<RotationAnimation>& t)
{
    t.Field("delay", &RotationAnimation::delay)
        .Field("duration", &RotationAnimation::duration)
        .Field("item", &RotationAnimation::item)
        .Field("startValue", &RotationAnimation::startValue)
        .Field("endValue", &RotationAnimation::endValue)
        .Field("rotateMode", &RotationAnimation::rotateMode)
        .Field("easeType", &RotationAnimation::easeType)
        .Field("loopCount", &RotationAnimation::loopCount)
        .Field("loopType", &RotationAnimation::loopType)
        .Method("StartTween", &RotationAnimation::StartTween)
        .Method("EndTween", &RotationAnimation::EndTween);
}

void RotationAnimation::StartTween()
{
    RectTransform* rect = item.Get();
    if (!rect) return;
    engine::Tweens::KillTarget(rect);
    rect->SetLocalEulerAngles(startValue);
    engine::TransformTween::LocalRotate(rect, endValue, duration, rotateMode)
        .SetLoops(loopCount, loopType)
        .SetUpdate(true)
        .SetEase(easeType)
        .SetDelay(delay);
}

void RotationAnimation::EndTween()
{
    if (RectTransform* rect = item.Get()) engine::Tweens::KillTarget(rect);
}

void RotationAnimation::Start()
{
    StartTween();
}

void RotationAnimation::OnDestroy()
{
    EndTween();
}
