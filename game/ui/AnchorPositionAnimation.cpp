/*
 * Reads and writes a rectangle's 3D anchored position. Play starts from wherever the rectangle
 * stands, so a loop from startValue has to call Set first.
 */
#include "game/ui/AnchorPositionAnimation.h"

#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector3;

void AnchorPositionAnimation::Set(RectTransform* rect, Vector3 value)
{
    rect->SetAnchoredPosition3D(value);
}

engine::Tween AnchorPositionAnimation::Play(RectTransform* rect)
{
    return engine::Tween::To(
        rect, [rect] { return rect->GetAnchoredPosition3D(); }, [rect](Vector3 v) { rect->SetAnchoredPosition3D(v); },
        endValue, duration);
}
