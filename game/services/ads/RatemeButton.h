#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"

/// Opens this game's rate page when released.
class RatemeButton : public engine::Behaviour, public engine::IPointerUpHandler {
public:
    /// Asks the ads facade to open the rate page (which also switches the prompt off).
    static void ShowGameRatePage();
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<RatemeButton>& t);
};
