#pragma once
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/ui/RectValueAnimation.h"

/// Loops a rectangle's local Euler angles (degrees) from startValue to endValue, turning as
/// rotateMode says (see RectValueAnimation).
class RotationAnimation : public RectValueAnimation<RotationAnimation> {
public:
    /// Puts the local Euler angles.
    static void Set(engine::RectTransform* rect, engine::Vector3 value);
    /// Turns the local rotation to endValue over `duration`, as rotateMode says.
    engine::Tween Play(engine::RectTransform* rect);
    /// rotateMode, after endValue.
    static void ReflectDrive(engine::TypeBuilder<RotationAnimation>& t);

    engine::RotateMode rotateMode = engine::RotateMode::Shortest;
};
