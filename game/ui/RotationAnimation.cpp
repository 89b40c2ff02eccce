/*
 * Gives the rectangle animation its rotation steps: Set writes the angles at once, Play returns a
 * tween to endValue for the caller to hold, and ReflectDrive exposes rotateMode.
 */
#include "game/ui/RotationAnimation.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector3;

void RotationAnimation::Set(RectTransform* rect, Vector3 value)
{
    rect->SetLocalEulerAngles(value);
}

engine::Tween RotationAnimation::Play(RectTransform* rect)
{
    return engine::TransformTween::LocalRotate(rect, endValue, duration, rotateMode);
}

void RotationAnimation::ReflectDrive(engine::TypeBuilder<RotationAnimation>& t)
{
    t.Field("rotateMode", &RotationAnimation::rotateMode);
}
