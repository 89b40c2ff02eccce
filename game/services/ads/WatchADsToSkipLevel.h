#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/RewardWatchAdButton.h"

/// Skips the current level for a video, through its reward button.
class WatchADsToSkipLevel : public engine::Behaviour {
public:
    engine::Ref<RewardWatchAdButton> watchADToSkipLevel;

    void OnClickWatchVideo(RewardWatchAdButton* target);
    /// The last level goes back to "Cover"; any other unlocks the next and plays it.
    void SuccessSkipLevel();

    void Start() override;

    static void Reflect(engine::TypeBuilder<WatchADsToSkipLevel>& t);
};
