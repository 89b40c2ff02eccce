#pragma once
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/ui/RectValueAnimation.h"

/// Loops a rectangle's local scale from startValue to endValue (see RectValueAnimation).
class ScaleAnimation : public RectValueAnimation<ScaleAnimation> {
public:
    /// Puts the local scale.
    static void Set(engine::RectTransform* rect, engine::Vector3 value);
    /// Tweens the local scale to endValue over `duration`.
    engine::Tween Play(engine::RectTransform* rect);
};
