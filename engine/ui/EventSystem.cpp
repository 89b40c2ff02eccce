/*
 * Turns the input system's touches and mouse state into UI events on game objects. Each update,
 * Process feeds touches or else the mouse through raycast, hover, press, release and drag steps,
 * then handles vanished fingers, scrolling and the selected object. State that lasts between
 * frames sits in one PointerEventData per pointer id: fingers use ids from 0 up, mouse buttons -1
 * to -3. Handlers run in the middle of these steps and may call back in, so selection and the
 * reused buffers are guarded against nested use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// What a release does to the objects the pointer is over: a lifted finger leaves them, the left
// mouse button's pointer stays over what is under it, the other buttons do not track hovering.
constexpr int kHoverExit = 0;
constexpr int kHoverFollow = 1;
constexpr int kHoverNone = 2;
}  // namespace

EventSystem* EventSystem::Current()
{
    Engine* e = Engine::Current();
    return e ? e->GetSystem<EventSystem>() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    if (selecting_) return;  // a select or deselect handler asked again; the first request stands
    // Selecting the current object again sends no events.
    if (selected_.Get() == object) return;
    selecting_ = true;
    BaseEventData data;
    if (GameObject* old = selected_.Get()) ExecuteEvents::Execute(old, data, &IDeselectHandler::OnDeselect);
    // The old object hears OnDeselect while selected_ still names it; the new one hears OnSelect
    // after selected_ has changed.
    selected_ = object;
    data.selectedObject = object;
    if (object) ExecuteEvents::Execute(object, data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

// Id -1 asks about the left mouse pointer or any finger; another id asks about that pointer alone.
// The loop passes over -2 and -3 because those buttons do not track hovering.
bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    if (pointerId != -1) {
        auto it = pointers_.find(pointerId);
        return it != pointers_.end() && it->second.pointerEnter.Get() != nullptr;
    }
    for (auto& [id, data] : pointers_)
        if ((id == -1 || id >= 0) && data.pointerEnter.Get()) return true;
    return false;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const
{
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->RaycastAll(screenPoint) : std::vector<RaycastResult>{};
}

// Creates the entry on first use, so an unknown id gives fresh data with its pointerId set, not a
// failure.
PointerEventData& EventSystem::Pointer(int id)
{
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        it = pointers_.emplace(id, PointerEventData{}).first;
        it->second.pointerId = id;
    }
    return it->second;
}

// Keeps the whole raycast result in the event data, since ProcessPress later copies it as the
// press raycast. Returns null when nothing is hit or there is no UI system.
GameObject* EventSystem::RaycastTop(PointerEventData& data)
{
    UiSystem* ui = UiSystem::Current();
    data.pointerCurrentRaycast = ui ? ui->Raycast(data.position) : RaycastResult{};
    return data.pointerCurrentRaycast.gameObject.Get();
}

void EventSystem::OnUpdate()
{
    Process();
}

void EventSystem::Process()
{
    InputSystem* in = InputSystem::Current();
    if (!in) return;
    // A copy: handlers may change the input's touches. The buffer is taken out while in use, so a
    // handler that processes again gets its own.
    std::vector<Touch> touches;
    touches.swap(touchBuffer_);
    touches.assign(in->Touches().begin(), in->Touches().end());
    // Touches take precedence: in a frame that has any, the mouse buttons and mouse hover are not
    // processed.
    if (!touches.empty()) {
        for (const Touch& t : touches)
            ProcessTouch(t.fingerId, t.position, t.phase == TouchPhase::Began,
                         t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
    } else if (in->MousePresent()) {
        ProcessMouse();
    }
    // Fingers that vanished without an end (a dropped touch) leave their objects.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        int id = it->first;
        // Mouse entries have negative ids and are kept for good. Fingers that ended normally were
        // already erased by ProcessTouch, so a finger found missing here had no end phase.
        bool alive =
            id < 0 || std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (!alive) {
            PointerEventData& d = it->second;
            // The press and drag are closed with up and end-drag events, but no click or drop is
            // sent, because the finger was not released over anything.
            if (GameObject* p = d.pointerPress.Get()) ExecuteEvents::Execute(p, d, &IPointerUpHandler::OnPointerUp);
            if (d.dragging)
                if (GameObject* g = d.pointerDrag.Get()) ExecuteEvents::Execute(g, d, &IEndDragHandler::OnEndDrag);
            HandlePointerExitAndEnter(d, nullptr);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    if (in->MouseScrollDelta().SqrMagnitude() > 0) {
        PointerEventData& d = Pointer(-1);
        d.position = in->MousePosition();
        d.scrollDelta = in->MouseScrollDelta();
        GameObject* current = RaycastTop(d);
        if (GameObject* h = ExecuteEvents::GetEventHandler<IScrollHandler>(current))
            ExecuteEvents::Execute(h, d, &IScrollHandler::OnScroll);
        // Cleared after the scroll event so that later events on this pointer do not carry an old
        // scroll amount.
        d.scrollDelta = Vector2::Zero();
    }
    // Runs after the pointer steps, so an object selected by a press in this frame already gets
    // its update.
    if (GameObject* sel = selected_.Get()) {
        BaseEventData data;
        data.selectedObject = sel;
        if (updatingSelected_) {
            // A handler processed again: the kept list is in use.
            ExecuteEvents::Execute(sel, data, &IUpdateSelectedHandler::OnUpdateSelected);
        } else {
            // The handler list is collected again only when the selected object or the change
            // stamp differs from last time; otherwise the kept list is used as it is.
            if (sel != updateTarget_ || ChangeStamp::Now() != updateStamp_) {
                ExecuteEvents::CollectHandlers<IUpdateSelectedHandler>(sel, updateHandlers_);
                updateTarget_ = sel;
                updateStamp_ = ChangeStamp::Now();
            }
            updatingSelected_ = true;
            ExecuteEvents::ExecuteCollected(updateHandlers_, updateStamp_, data,
                                            &IUpdateSelectedHandler::OnUpdateSelected);
            updatingSelected_ = false;
        }
    }
    // Hands the storage back so the next frame can reuse its capacity.
    touchBuffer_.swap(touches);
}

void EventSystem::ProcessTouch(int fingerId, Vector2 position, bool pressed, bool released)
{
    PointerEventData& data = Pointer(fingerId);
    data.button = PointerButton::Left;
    // A new touch has no earlier position to measure from, so its delta is zero.
    data.delta = pressed ? Vector2::Zero() : position - data.position;
    data.position = position;
    data.scrollDelta = Vector2::Zero();
    GameObject* current = RaycastTop(data);
    if (pressed) ProcessPress(data, current, true);
    if (released) {
        ProcessRelease(data, current, kHoverExit);
        // The entry goes away with the finger, so a later touch with the same id starts from fresh
        // data. The data reference is dead from here on, hence the return before the hover and
        // drag steps.
        pointers_.erase(fingerId);
        return;
    }
    HandlePointerExitAndEnter(data, current);
    ProcessDrag(data);
}

void EventSystem::ProcessMouse()
{
    InputSystem* in = InputSystem::Current();
    Vector2 pos = in->MousePosition();
    PointerEventData& left = Pointer(-1);
    // Taken before the loop, because the first pass overwrites left.position. All three buttons
    // share this delta: a move from (10, 10) to (14, 13) gives each of them (4, 3).
    Vector2 delta = pos - left.position;
    for (int b = 0; b < 3; ++b) {
        PointerEventData& data = Pointer(-1 - b);
        data.button = PointerButton(b);
        data.position = pos;
        data.delta = delta;
        data.scrollDelta = Vector2::Zero();
        KeyCode key = KeyCode(int(KeyCode::Mouse0) + b);
        bool pressed = in->KeyDown(key);
        bool released = in->KeyUp(key);
        GameObject* current = RaycastTop(data);
        // Hover is updated before the press, so the object under the mouse gets its enter event
        // ahead of OnPointerDown. Only the left button's entry does this, or each object would be
        // entered three times.
        if (b == 0) HandlePointerExitAndEnter(data, current);
        if (pressed) ProcessPress(data, current, false);
        if (released) ProcessRelease(data, current, b == 0 ? kHoverFollow : kHoverNone);
        if (!released) ProcessDrag(data);
    }
}

// Moves the previous press to lastPress when the press changes. After a release, lastPress
// therefore names the object just let go, which the next ProcessPress compares for repeated
// clicks.
void EventSystem::SetPress(PointerEventData& data, GameObject* press)
{
    if (data.pointerPress.Get() == press) return;
    data.lastPress = data.pointerPress;
    data.pointerPress = press;
}

// Clears the selection when the select handler found for the pressed object is not the selected
// one. It does not select the new object; that is left to handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* current)
{
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
    if (handler != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* current, bool enterOnPress)
{
    data.eligibleForClick = true;
    data.delta = Vector2::Zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(current);
    // A touch enters its object here, ahead of OnPointerDown. The later hover call in ProcessTouch
    // then finds the same object and sends nothing.
    if (enterOnPress) HandlePointerExitAndEnter(data, current);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(current, data, &IPointerDownHandler::OnPointerDown);
    // When nothing takes the pointer-down event, the click handler becomes the pressed object, so
    // objects that handle only clicks can still be clicked.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    float now = Time::UnscaledTime();
    // Must run before SetPress, which would replace lastPress with the pointerPress left null by
    // the last release. With multipleClickTime at 0.3, presses on one object at 1.0 s and 1.2 s
    // count 1 and 2, and another at 1.6 s starts again at 1.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < multipleClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    SetPress(data, pressed);
    data.rawPointerPress = current;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Sends the events in a fixed order: up, then click or drop, then end-drag, then hover changes.
// The press and drag fields are cleared only after the handlers that read them have run.
void EventSystem::ProcessRelease(PointerEventData& data, GameObject* current, int hover)
{
    if (GameObject* p = data.pointerPress.Get()) ExecuteEvents::Execute(p, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    GameObject* press = data.pointerPress.Get();
    // A click needs the press to be still held, by the same object that handles clicks under the
    // pointer now. A drop is tried only when there is no click and a drag is running.
    if (press && press == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute(press, data, &IPointerClickHandler::OnPointerClick);
    else if (data.dragging && data.pointerDrag.Get())
        ExecuteEvents::ExecuteHierarchy(current, data, &IDropHandler::OnDrop);
    data.eligibleForClick = false;
    SetPress(data, nullptr);
    data.rawPointerPress = nullptr;
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.Get()) ExecuteEvents::Execute(drag, data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag = nullptr;
    if (hover == kHoverExit) {
        HandlePointerExitAndEnter(data, nullptr);
    } else if (hover == kHoverFollow && current != data.pointerEnter.Get()) {
        // Passing null first sends exit to all hovered objects, shared parents included, before
        // the new chain is entered.
        HandlePointerExitAndEnter(data, nullptr);
        HandlePointerExitAndEnter(data, current);
    }
}

// Starts a drag once the pointer is far enough from the press position, then sends OnDrag for each
// move, including the one that started it.
void EventSystem::ProcessDrag(PointerEventData& data)
{
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        float threshold = data.useDragThreshold ? pixelDragThreshold : 0.0f;
        // Compares squared lengths, which avoids a square root. With a threshold of 10, a move of
        // (6, 8) gives 100 >= 100 and starts the drag, while (6, 7) gives 85 and does not.
        if ((data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // When the drag belongs to a different object than the press, such as a scrolling list around
    // a button, the pressed object gets its up event early and loses the click. An object that is
    // both keeps its press and can still be clicked.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        SetPress(data, nullptr);
        data.rawPointerPress = nullptr;
    }
    // Fetched again because the handlers called above may have changed or destroyed the drag
    // target.
    if (GameObject* d = data.pointerDrag.Get()) ExecuteEvents::Execute(d, data, &IDragHandler::OnDrag);
}

namespace {
// Finds the nearest ancestor shared by both objects, which may be one of the two. Returns null
// when either is null or they sit in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b)
{
    if (!a || !b) return nullptr;
    for (Transform* ta = a->GetTransform(); ta; ta = ta->GetParent())
        for (Transform* tb = b->GetTransform(); tb; tb = tb->GetParent())
            if (ta == tb) return ta->GetGameObject();
    return nullptr;
}
}  // namespace

// Moves the hover from the old object to the new one, sending exits from the old object upward and
// then enters from the new one upward, both stopping below the shared ancestor. Going from Panel/A
// to Panel/B, A exits and B enters, while Panel hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter)
{
    GameObject* oldEnter = data.pointerEnter.Get();
    // With no new object the hover simply ends. With no old one, which also happens when it was
    // destroyed, the parents still listed in hovered get their exit before the new chain is
    // entered.
    if (!newEnter || !oldEnter) {
        std::vector<Ref<GameObject>> hovered;
        // The list is taken out before the handlers run, so a nested call does not send the same
        // exits again.
        hovered.swap(data.hovered);
        for (auto& h : hovered)
            if (GameObject* go = h.Get()) ExecuteEvents::Execute(go, data, &IPointerExitHandler::OnPointerExit);
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (oldEnter == newEnter && data.pointerEnter.Get()) return;
    GameObject* root = CommonRoot(oldEnter, newEnter);
    if (oldEnter) {
        for (Transform* t = oldEnter->GetTransform(); t; t = t->GetParent()) {
            GameObject* go = t->GetGameObject();
            if (go == root) break;
            ExecuteEvents::Execute(go, data, &IPointerExitHandler::OnPointerExit);
            // Also drops entries whose object has since been destroyed.
            std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return !h || h.Get() == go; });
        }
    }
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter->GetTransform(); t; t = t->GetParent()) {
        GameObject* go = t->GetGameObject();
        if (go == root) break;
        ExecuteEvents::Execute(go, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(go);
    }
}

}  // namespace engine
