#pragma once
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

/// The settings a show or hide play of either tween component gives its animation.
struct TweenPlaySettings {
    float delay = 0.0f;
    int loops = 1;  ///< -1 endless
    engine::LoopType loopType = engine::LoopType::Restart;
    bool ignoreTimeScale = true;
    bool relative = false;
    /// Eases by this curve when set, else by `ease`. Not owned; copied into the animation.
    const engine::AnimationCurve* curve = nullptr;
    engine::Ease ease = engine::Ease::Linear;

    /// Applies the settings to an animation that has not started yet.
    void ApplyTo(engine::Tween& tween) const;
};

}  // namespace game
