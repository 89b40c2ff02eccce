#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/SDKComponent.h"

/// A rewarded-video button: switches its available and unavailable looks as a video becomes ready,
/// asks for a video on click, and runs its actions when the reward has been earned.
class RewardWatchAdButton : public SDKComponent {
public:
    using Action = std::function<void()>;
    using ButtonAction = std::function<void(RewardWatchAdButton*)>;

    Action availableAction;
    ButtonAction availableActionButton;
    Action noAvailableAction;
    ButtonAction noAvailableActionButton;
    Action finishWatchAdAction;
    ButtonAction finishWatchAdActionButton;
    /// Open the tip dialog when clicked with no video ready.
    bool showNoVailableAdDialog = true;
    /// Shown while a video is ready / while none is (either may be none).
    engine::Ref<engine::GameObject> availableItem;
    engine::Ref<engine::GameObject> noAvailableItem;

    /// Runs the available actions while a video is ready, else the unavailable ones (and the tip dialog).
    void OnClickWatchVideo();
    /// Runs finishWatchAdAction, then finishWatchAdActionButton with this button.
    void OnRewardAdCompleted() override;
    /// The last readiness the button showed.
    bool ShowsAvailable() const { return lastAvailable; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<RewardWatchAdButton>& t);

private:
    void ShowState(bool available);
    bool lastAvailable = false;
    bool stateShown = false;
};
