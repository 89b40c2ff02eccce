#include "game/ui/AnchorPositionAnimation.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector3;

void AnchorPositionAnimation::Reflect(engine::TypeBuilder<AnchorPositionAnimation>& t)
{
    t.Field("delay", &AnchorPositionAnimation::delay)
        .Field("duration", &AnchorPositionAnimation::duration)
        .Field("item", &AnchorPositionAnimation::item)
        .Field("startValue", &AnchorPositionAnimation::startValue)
        .Field("endValue", &AnchorPositionAnimation::endValue)
        .Field("easeType", &AnchorPositionAnimation::easeType)
        .Field("loopCount", &AnchorPositionAnimation::loopCount)
        .Field("loopType", &AnchorPositionAnimation::loopType)
        .Method("StartTween", &AnchorPositionAnimation::StartTween)
        .Method("EndTween", &AnchorPositionAnimation::EndTween);
}

void AnchorPositionAnimation::StartTween()
{
    RectTransform* rect = item.Get();
    if (!rect) return;
    engine::Tweens::KillTarget(rect);
    rect->SetAnchoredPosition3D(startValue);
    engine::Tween::To(
        rect, [rect] { return rect->GetAnchoredPosition3D(); }, [rect](Vector3 v) { rect->SetAnchoredPosition3D(v); },
        endValue, duration)
        .SetLoops(loopCount, loopType)
        .SetUpdate(true)
        .SetEase(easeType)
        .SetDelay(delay);
}

void AnchorPositionAnimation::EndTween()
{
    if (RectTransform* rect = item.Get()) engine::Tweens::KillTarget(rect);
}

void AnchorPositionAnimation::Start()
{
    StartTween();
}

void AnchorPositionAnimation::OnDestroy()
{
    EndTween();
}
