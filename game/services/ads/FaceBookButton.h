#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"

/// Opens the publisher's first social page when released.
class FaceBookButton : public engine::Behaviour, public engine::IPointerUpHandler {
public:
    static void OpenFacebook();
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<FaceBookButton>& t);
};
