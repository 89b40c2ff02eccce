#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"

class StarHandler;

/// One star of the rating panel.
class StarButton : public engine::Behaviour,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerClickHandler {
public:
    /// Its index among the stars.
    int ID = 0;
    engine::Ref<StarHandler> Handler;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<StarButton>& t);
};
