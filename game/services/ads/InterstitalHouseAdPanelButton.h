/*
 * Declares a button component whose three settings are handed to the panel on release.
 */
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"

/// Opens the new-games panel when released.
class InterstitalHouseAdPanelButton : public engine::Behaviour, public engine::IPointerUpHandler {
public:
    // When empty, the panel keeps the word it already has.
    std::string analyticsKeyWord;
    // With no ad ready, true opens the more-games offer and false the panel's no-ready content.
    bool showMoreGamesWhileNoReady = true;
    // Matters only when the more-games offer is opened.
    bool showPublisherPage = false;

    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<InterstitalHouseAdPanelButton>& t);
};
