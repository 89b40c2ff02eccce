/*
 * Turns pointer events into scale tweens: a press heads for scaleTarget, a release or exit for
 * oldScale. All go through ScaleTo and so share tweenTime and ease.
 */
#include "game/ui/ButtonScaleTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/TransformTween.h"

void ButtonScaleTween::Reflect(engine::TypeBuilder<ButtonScaleTween>& t)
{
    t.Field("scaleTarget", &ButtonScaleTween::scaleTarget)
        .Field("tweenTime", &ButtonScaleTween::tweenTime)
        .Field("ease", &ButtonScaleTween::ease)
        .Field("oldScale", &ButtonScaleTween::oldScale);
}

void ButtonScaleTween::ScaleTo(engine::Vector3 target)
{
    engine::TransformTween::Scale(GetTransform(), target, tweenTime).SetEase(ease).SetUpdate(true);
}

void ButtonScaleTween::OnPointerDown(engine::PointerEventData&)
{
    ScaleTo(scaleTarget);
}

void ButtonScaleTween::OnPointerUp(engine::PointerEventData&)
{
    ScaleTo(oldScale);
}

// Needs no press before it: a pointer that merely passes over also starts a tween to oldScale.
void ButtonScaleTween::OnPointerExit(engine::PointerEventData&)
{
    ScaleTo(oldScale);
}
