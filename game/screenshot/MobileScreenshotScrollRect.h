#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

namespace MobileScreenshot {

/// Passes the pointer's drag events on to whoever is bound (the gallery view, on its template).
class MobileScreenshotScrollRect : public engine::Behaviour,
                                   public engine::IBeginDragHandler,
                                   public engine::IDragHandler,
                                   public engine::IEndDragHandler {
public:
    engine::Event<> onBeginDragEvent;
    engine::Event<> onDragEvent;
    engine::Event<> onEndDragEvent;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<MobileScreenshotScrollRect>& t);
};

}  // namespace MobileScreenshot
