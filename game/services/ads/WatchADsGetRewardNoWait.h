#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "game/services/ads/SDKComponent.h"

/// A reward button without a cooldown: shows the watch button while a video is available, and
/// raises OnReward once per video.
class WatchADsGetRewardNoWait : public SDKComponent {
public:
    engine::Ref<engine::Button> watchAdButton;
    engine::Ref<engine::Button> noAdButton;
    bool nowAdState = false;
    /// Guard against a doubled reward; counts down on unscaled time so a frozen game still ends it.
    float keepTime = 0.0f;
    engine::Event<> OnReward;

    void OnWatchVideo();
    void OnRewardAdCompleted() override;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<WatchADsGetRewardNoWait>& t);

private:
    void ShowByReadiness();
};
