#pragma once
#include <functional>
#include <vector>

#include "engine/ui/EventTrigger.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// An event trigger to which code attaches callbacks per pointer event. For click, down, enter, exit,
/// up, select and update-selected it runs its own callback lists (with its object as argument) instead
/// of the entries configured on the trigger; every other event keeps the trigger's behaviour.
/// Callbacks are appended, so several owners can listen to one object.
class EventTriggerListener : public engine::EventTrigger {
public:
    /// A callback taking the listener's object.
    using VoidDelegate = std::function<void(engine::GameObject*)>;

    static void Reflect(engine::TypeBuilder<EventTriggerListener>& t);

    /// The listener on `go`, added when missing; null for a null object.
    static EventTriggerListener* Get(engine::GameObject* go);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnSelect(engine::BaseEventData& eventData) override;
    void OnUpdateSelected(engine::BaseEventData& eventData) override;

    std::vector<VoidDelegate> onClick;
    std::vector<VoidDelegate> onDown;
    std::vector<VoidDelegate> onEnter;
    std::vector<VoidDelegate> onExit;
    std::vector<VoidDelegate> onUp;
    std::vector<VoidDelegate> onSelect;
    std::vector<VoidDelegate> onUpdateSelect;

private:
    void Run(const std::vector<VoidDelegate>& list);
};
