#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
class TypeBuilder;
class TypeRegistry;

/// Which UI event an event trigger entry answers.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14
};

/// Forwards the UI events of its object to entries configured per object: each entry names an event
/// and holds the listeners (bound in content or added at run time) it runs with the event's data.
/// Content: {"triggers": [{"eventID": "PointerDown", "callback": [{"target": ..., "method": ...}]}]}.
/// The handlers are virtual so that components built on this one can take events themselves.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
public:
    using TriggerEvent = Event<BaseEventData*>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
        /// Lists the fields and methods reachable by name.
        static void Reflect(TypeBuilder<Entry>& t);
    };
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<EventTrigger>& t);
    /// Registers the trigger, its entry record and EventTriggerType.
    static void RegisterTypes(TypeRegistry& registry);

    /// The entry for `id`, made when there is none.
    Entry& GetOrAddEntry(EventTriggerType id);

    /// Handlers: each runs the entries of its event.
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrop(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

    std::vector<Entry> triggers;

private:
    void Run(EventTriggerType id, BaseEventData& data);
};

}  // namespace engine
