/*
 * Passes pointer and selection events on to lists of callbacks, which receive the listener's game
 * object rather than the event data. Each handler only picks its list; Run does the calling.
 */
#include "game/ui/EventTriggerListener.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/TypeBuilder.h"

void EventTriggerListener::Reflect(engine::TypeBuilder<EventTriggerListener>&) {}

// Reuses a listener already on the object, so repeated calls share the same callback lists; null
// gives null.
EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go)
{
    if (!go) return nullptr;
    if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
    return go->AddComponent<EventTriggerListener>();
}

// A callback added during a run is first called at the next event.
void EventTriggerListener::Run(const std::vector<VoidDelegate>& list)
{
    if (list.empty()) return;
    // A copy: a callback may add callbacks, or destroy this listener.
    const std::vector<VoidDelegate> callbacks = list;
    engine::GameObject* owner = GetGameObject();
    for (const auto& callback : callbacks) {
        // Invoking an empty std::function would throw std::bad_function_call.
        if (!callback) continue;
        // Guarded one by one, so a throwing callback does not stop the later ones.
        engine::CallGuarded(
            "Pointer event callback failed", [&] { callback(owner); }, owner, ": unknown exception");
    }
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData&)
{
    Run(onClick);
}
void EventTriggerListener::OnPointerDown(engine::PointerEventData&)
{
    Run(onDown);
}
void EventTriggerListener::OnPointerEnter(engine::PointerEventData&)
{
    Run(onEnter);
}
void EventTriggerListener::OnPointerExit(engine::PointerEventData&)
{
    Run(onExit);
}
void EventTriggerListener::OnPointerUp(engine::PointerEventData&)
{
    Run(onUp);
}
void EventTriggerListener::OnSelect(engine::BaseEventData&)
{
    Run(onSelect);
}
void EventTriggerListener::OnUpdateSelected(engine::BaseEventData&)
{
    Run(onUpdateSelect);
}
