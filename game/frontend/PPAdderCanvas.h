#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/services/ads/RewardWatchAdButton.h"
#include "game/services/ads/SDKComponent.h"

/// The lives panel: one extra life for a rewarded video, and the time to the next life.
class PPAdderCanvas : public SDKComponent {
public:
    engine::Ref<RewardWatchAdButton> WatchReward;
    engine::Ref<engine::GameObject> watchADsMask;
    engine::Ref<engine::Text> remainTime_OneLife;

    /// Covers the video offer while lives are full (at the maximum, or 10 stored lives or more).
    void CheckBuyState();
    void FreshTime();
    /// The video's reward: one life, then the panel closes.
    void SuccessWatchADs();
    void OnClickWatchVideo(RewardWatchAdButton* target);
    void OnClose();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<PPAdderCanvas>& t);
};
