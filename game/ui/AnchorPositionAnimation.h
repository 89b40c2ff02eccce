#pragma once
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/ui/RectValueAnimation.h"

/// Loops a rectangle's 3D anchored position from startValue to endValue (see RectValueAnimation).
class AnchorPositionAnimation : public RectValueAnimation<AnchorPositionAnimation> {
public:
    /// Puts the anchored position.
    static void Set(engine::RectTransform* rect, engine::Vector3 value);
    /// Tweens the anchored position to endValue over `duration`.
    engine::Tween Play(engine::RectTransform* rect);
};
