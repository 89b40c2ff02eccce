#pragma once
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that raises onClick when clicked (pressed and released on it) while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<Button>& t);

    /// The click event.
    Event<>& OnClick() { return onClick; }
    /// Raises onClick as a click would, when the button is active and interactable.
    void Press();
    /// Hooks the engine and the event system call.
    void OnPointerClick(PointerEventData& eventData) override;

    Event<> onClick;
};

}  // namespace engine
