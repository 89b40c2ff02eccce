#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/SDKManager.h"

/// A button that opens the maker's games or publisher page through the ads facade.
class MoreGameButton : public engine::Behaviour {
public:
    /// Open the publisher page rather than the game list.
    bool publisherPageFlag = false;
    /// The form of the offer.
    MoreGameDialogType dialogType = MoreGameDialogType::TapSperatorMoreGame;
    /// Counted as keyword + " tap times {0}" when not empty.
    std::string keyWrod;

    /// Forwards to SDKManager::OpenMoreGames on the ads facade (nothing without one).
    static void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod);
    /// OpenMoreGames with this button's settings.
    void OnClick();

    static void Reflect(engine::TypeBuilder<MoreGameButton>& t);
};
