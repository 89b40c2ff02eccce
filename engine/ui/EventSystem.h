#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

/// Delivers the pointers of the input room to UI elements, once per frame in OnUpdate (after
/// behaviours' Update and the UI system's layout). Each pointer's ray test picks the topmost
/// graphic under it (see UiSystem::RaycastAll); events then go up the hierarchy from that object to
/// the first handler. Per pointer and frame: a press sends pointer down (and selects), initialises a
/// possible drag; movement sends enter/exit, begin drag once past the drag threshold, then drag; a
/// release sends pointer up, then click when released over the pressed object with no drag taking
/// the press away, drop, then end drag. Touches are the pointers while any finger is down;
/// otherwise the mouse is, once it has been used. The selected object gets update-selected every frame.
class EventSystem : public EngineSystem {
public:
    /// The event system of the running engine, or null.
    static EventSystem* Current();

    /// The selected object, or null.
    GameObject* GetCurrentSelectedGameObject() const { return selected_.Get(); }
    /// Selects `object` (null clears the selection): deselect goes to the old one, select to the new.
    void SetSelectedGameObject(GameObject* object);
    /// True when the pointer `pointerId` is over a UI element; -1 asks about the mouse or any finger.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// The tracked state of pointer `pointerId`, or null.
    const PointerEventData* GetPointerData(int pointerId) const;
    /// Every UI element under `screenPoint`, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    /// Delivers this frame's pointer events (the engine calls it from OnUpdate).
    void Process();
    /// Runs Process.
    void OnUpdate() override;

    /// Pixels a press must move before a drag begins.
    float pixelDragThreshold = 10.0f;
    /// Longest pause in seconds between presses that still counts them as one multiple click.
    float multipleClickTime = 0.3f;
    bool sendNavigationEvents = true;

private:
    PointerEventData& Pointer(int id);
    void ProcessTouch(int fingerId, Vector2 position, bool pressed, bool released);
    void ProcessMouse();
    void ProcessPress(PointerEventData& data, GameObject* current, bool enterOnPress);
    void ProcessRelease(PointerEventData& data, GameObject* current, int hover);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void SetPress(PointerEventData& data, GameObject* press);
    void DeselectIfSelectionChanged(GameObject* current);
    GameObject* RaycastTop(PointerEventData& data);

    std::map<int, PointerEventData> pointers_;
    std::vector<Touch> touchBuffer_;  // the frame's touches are copied here, keeping its capacity
    Ref<GameObject> selected_;
    bool selecting_ = false;
    // The selected object's update-selected handlers, kept while the change stamp holds (handlers
    // come and go, turn on and off only with a change that moves it).
    const GameObject* updateTarget_ = nullptr;
    uint64_t updateStamp_ = 0;
    std::vector<Ref<Component>> updateHandlers_;
    bool updatingSelected_ = false;
};

}  // namespace engine
