#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"

/// Opens the publisher's second social page when released.
class TwitterButton : public engine::Behaviour, public engine::IPointerUpHandler {
public:
    static void OpenTwitter();
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<TwitterButton>& t);
};
