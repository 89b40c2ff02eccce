/*
 * Copies one play's settings onto a tween; a set curve takes precedence over the ease.
 */
#include "game/ui/TweenPlaySettings.h"

namespace game {

void TweenPlaySettings::ApplyTo(engine::Tween& tween) const
{
    tween.SetDelay(delay).SetLoops(loops, loopType).SetUpdate(ignoreTimeScale).SetRelative(relative);
    if (curve)
        tween.SetEase(*curve);
    else
        tween.SetEase(ease);
}

}  // namespace game
