#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Event.h"
#include "game/services/ads/SDKComponent.h"

/// A watch-ad button with one object per state and scene-bound events for the reward and for a
/// click without a video.
class WatchAdButtonWithTwoStates : public SDKComponent {
public:
    bool adStateFlag = false;
    bool preAdStateFalg = true;
    engine::Ref<engine::GameObject> availableObject;
    engine::Ref<engine::GameObject> noAvailableObject;
    engine::Event<> onNoAvailable;
    engine::Event<> OnReward;

    void SetAdState();
    /// Reads readiness and applies it when it changed (or always with `ignorePreState`).
    void CheckAdState(bool ignorePreState);
    void CheckVidwoAdPreloadState() { CheckAdState(false); }
    void OnClickWatchVideo();
    void OnRewardAdCompleted() override;
    /// Sets the object's active state only when it exists and differs.
    static void ToggleActive(engine::GameObject* target, bool flag);

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<WatchAdButtonWithTwoStates>& t);
};
