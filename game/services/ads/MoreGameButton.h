#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"
#include "game/services/ads/SDKManager.h"

/// The game's more-games button: shows one of two looks by whether promoted games are available and,
/// when released, asks the ads facade to open the more-games surface or the publisher page.
class MoreGameButton : public engine::Behaviour, public engine::IPointerUpHandler {
public:
    /// Promoted games are available for dialogType.
    bool currentPromotFlag = false;
    engine::Ref<engine::GameObject> promotStateObject;
    engine::Ref<engine::GameObject> unPromotStateObject;
    /// Counted as word + " tap times {0}" when not empty.
    std::string analyticsKeyWord;
    /// Open the publisher page rather than the game list.
    bool showPublisherPage = false;
    MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;

    /// Forwards to SDKManager::OpenMoreGames on the ads facade (nothing without one).
    static void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod);
    /// Sets `item` active when it exists and its state differs.
    static void ToggleActive(engine::GameObject* item, bool flag);
    void FreshPromotState();
    void SetStateObject();
    /// OpenMoreGames with this button's settings.
    void OnClick();
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Start() override { FreshPromotState(); }
    void Update() override { FreshPromotState(); }

    static void Reflect(engine::TypeBuilder<MoreGameButton>& t);
};
