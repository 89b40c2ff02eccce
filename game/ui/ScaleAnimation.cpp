/*
 * Gives the rectangle animation its scale steps: Set writes at once, Play returns the tween to its
 * caller.
 */
#include "game/ui/ScaleAnimation.h"

#include "engine/tween/TransformTween.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector3;

void ScaleAnimation::Set(RectTransform* rect, Vector3 value)
{
    rect->SetLocalScale(value);
}

engine::Tween ScaleAnimation::Play(RectTransform* rect)
{
    return engine::TransformTween::Scale(rect, endValue, duration);
}
