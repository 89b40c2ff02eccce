/*
 * Turns the UI event calls an object receives into runs of the listener entries configured on it.
 * Each handler override just names its event type and passes the event data to Run, which picks
 * the entries of that type out of the triggers list and invokes their callbacks. The same list is
 * exposed to reflection by name and can be extended from code through GetOrAddEntry.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void EventTrigger::Entry::Reflect(TypeBuilder<Entry>& t)
{
    t.Field("eventID", &Entry::eventID).Field("callback", &Entry::callback);
}

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t)
{
    t.Field("triggers", &EventTrigger::triggers);
}

void EventTrigger::RegisterTypes(TypeRegistry& r)
{
    // The names and numbers repeat those of the enum in the header, including the gap at 11, so a
    // new event type has to be added in both places with the same value.
    r.RegisterEnum<EventTriggerType>("EventTriggerType", {{"PointerEnter", 0},
                                                          {"PointerExit", 1},
                                                          {"PointerDown", 2},
                                                          {"PointerUp", 3},
                                                          {"PointerClick", 4},
                                                          {"Drag", 5},
                                                          {"Drop", 6},
                                                          {"Scroll", 7},
                                                          {"UpdateSelected", 8},
                                                          {"Select", 9},
                                                          {"Deselect", 10},
                                                          {"InitializePotentialDrag", 12},
                                                          {"BeginDrag", 13},
                                                          {"EndDrag", 14}});
    r.Register<Entry>("EventTrigger.Entry");
    r.Register<EventTrigger, Behaviour>("EventTrigger");
}

// The reference points into the triggers vector, so adding another entry can invalidate it; use it
// at once rather than keeping it.
EventTrigger::Entry& EventTrigger::GetOrAddEntry(EventTriggerType id)
{
    // When the list holds several entries for the same event, the first one is returned.
    for (auto& e : triggers)
        if (e.eventID == id) return e;
    // The new entry starts with no listeners, so it does nothing until the caller adds one to its
    // callback.
    triggers.push_back(Entry{id, {}});
    return triggers.back();
}

void EventTrigger::OnPointerEnter(PointerEventData& eventData)
{
    Run(EventTriggerType::PointerEnter, eventData);
}
void EventTrigger::OnPointerExit(PointerEventData& eventData)
{
    Run(EventTriggerType::PointerExit, eventData);
}
void EventTrigger::OnPointerDown(PointerEventData& eventData)
{
    Run(EventTriggerType::PointerDown, eventData);
}
void EventTrigger::OnPointerUp(PointerEventData& eventData)
{
    Run(EventTriggerType::PointerUp, eventData);
}
void EventTrigger::OnPointerClick(PointerEventData& eventData)
{
    Run(EventTriggerType::PointerClick, eventData);
}
void EventTrigger::OnInitializePotentialDrag(PointerEventData& eventData)
{
    Run(EventTriggerType::InitializePotentialDrag, eventData);
}
void EventTrigger::OnBeginDrag(PointerEventData& eventData)
{
    Run(EventTriggerType::BeginDrag, eventData);
}
void EventTrigger::OnDrag(PointerEventData& eventData)
{
    Run(EventTriggerType::Drag, eventData);
}
void EventTrigger::OnEndDrag(PointerEventData& eventData)
{
    Run(EventTriggerType::EndDrag, eventData);
}
void EventTrigger::OnDrop(PointerEventData& eventData)
{
    Run(EventTriggerType::Drop, eventData);
}
void EventTrigger::OnScroll(PointerEventData& eventData)
{
    Run(EventTriggerType::Scroll, eventData);
}
void EventTrigger::OnSelect(BaseEventData& eventData)
{
    Run(EventTriggerType::Select, eventData);
}
void EventTrigger::OnDeselect(BaseEventData& eventData)
{
    Run(EventTriggerType::Deselect, eventData);
}
void EventTrigger::OnUpdateSelected(BaseEventData& eventData)
{
    Run(EventTriggerType::UpdateSelected, eventData);
}

// Every entry of the event runs, in list order: two PointerDown entries both fire, although
// GetOrAddEntry would hand out just the first. Without a match nothing happens.
void EventTrigger::Run(EventTriggerType id, BaseEventData& data)
{
    // Copies, because a listener may add entries while the list is walked.
    std::vector<TriggerEvent> matching;
    for (auto& e : triggers)
        if (e.eventID == id) matching.push_back(e.callback);
    // All callbacks get a pointer to the same data object, so a change one listener makes to it is
    // seen by the next. Entries added meanwhile first run at the next event.
    for (auto& cb : matching) cb.Invoke(&data);
}

}  // namespace engine
