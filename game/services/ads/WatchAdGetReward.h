#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Text.h"
#include "game/services/ads/RewardCooldown.h"
#include "game/services/ads/SDKComponent.h"

/// A reward button with a cooldown: after `watchTimes` rewards it waits `waitTime` seconds of wall
/// clock, counting down on its wait button; the state survives relaunches.
class WatchAdGetReward : public SDKComponent {
public:
    std::string keyWord;
    engine::Ref<engine::Button> watchAdButton;
    engine::Ref<engine::Button> waitAdButton;
    engine::Ref<engine::Button> noAdButton;
    engine::Ref<engine::Text> text;
    int watchTimes = 3;
    float waitTime = 600.0f;
    bool nowAdState = false;
    float keepTime = 0.0f;
    engine::Event<> OnReward;
    bool autoAddWatchAdButtonEffect = true;

    bool Waiting() const { return cooldown.Waiting(); }
    void FreshButtonState();
    void OnWatchVideo();
    void OnRewardAdCompleted() override;
    /// Sets the button's object active or inactive when it exists and differs.
    static void ToggleButton(engine::Button* target, bool flag);

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<WatchAdGetReward>& t);

private:
    RewardCooldown cooldown{"", 3, 600.0};
};
