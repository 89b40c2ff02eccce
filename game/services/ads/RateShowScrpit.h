#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"

/// Plays the menu click and opens this game's rate page when released.
class RateShowScrpit : public engine::Behaviour, public engine::IPointerUpHandler {
public:
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<RateShowScrpit>& t);
};
