#pragma once
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ads/SDKComponent.h"

/// A rewarded-video button owned by a panel: shows whether a video can be watched, hands clicks to
/// the owner's actions, and runs the owner's finish actions when the reward has been earned.
class RewardWatchAdButton : public SDKComponent {
public:
    using Action = std::function<void()>;
    using ButtonAction = std::function<void(RewardWatchAdButton*)>;

    bool adStateFlag = false;
    bool preAdStateFalg = true;
    /// Texts whose objects show while a video is available / while none is.
    engine::Ref<engine::Text> adStateAvailableText;
    engine::Ref<engine::Text> adStateNoAvailableText;
    /// The state picture and its two sprites.
    engine::Ref<engine::Image> adStateImage;
    std::shared_ptr<engine::Sprite> availableSprite;
    std::shared_ptr<engine::Sprite> noAvailableSprite;

    Action availableAction;
    ButtonAction availableActionButton;
    Action noAvailableAction;
    ButtonAction noAvailableActionButton;
    Action finishWatchAdAction;
    ButtonAction finishWatchAdActionButton;
    /// Open the no-video tip when clicked with no video ready.
    bool showNoVailableAdDialog = true;

    /// Shows the state of adStateFlag and remembers it.
    void SetAdState();
    /// The available actions while a video is ready, else the unavailable ones and the tip.
    void OnClickWatchVideo();
    /// The unavailable actions and the tip.
    void OnClickNoAvailableVideo();
    /// Runs finishWatchAdAction, then finishWatchAdActionButton with this button.
    void OnRewardAdCompleted() override;
    /// The last readiness the button showed.
    bool ShowsAvailable() const { return preAdStateFalg; }

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<RewardWatchAdButton>& t);

protected:
    /// Resize the state image to its picture after each change.
    virtual bool SetsNativeSize() const { return true; }
};
