#pragma once
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/SDKComponent.h"

/// Unlocks and starts the next level after a rewarded video; shown only while a video is ready.
class SkipLevelButton : public SDKComponent {
public:
    void OnClick();
    /// Advances only when the current level is not the last one.
    void OnRewardAdCompleted() override;

    void Update() override;
    static void Reflect(engine::TypeBuilder<SkipLevelButton>& t);
};
