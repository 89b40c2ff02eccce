#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class Graphic;

/// What a ray from the pointer hit: the object, its graphic, its place in draw order.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int depth = -1;        ///< draw order among all graphics (higher on top)
    int sortingOrder = 0;  ///< the canvas's effective sorting order
    Vector2 screenPosition;
    /// True when something was hit.
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

/// The data every UI event carries. A handler may mark it used.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    /// Whether a handler marked the event used.
    bool IsUsed() const { return used_; }
    /// Marks the event used.
    void Use() { used_ = true; }
    /// Clears the used mark.
    void Reset() { used_ = false; }
    /// The object selected in the event system when the event was sent.
    Ref<GameObject> selectedObject;

private:
    bool used_ = false;
};

/// Which mouse button (touches are Left).
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// One pointer (a finger or a mouse button) as the event system tracks it between frames.
/// Positions are screen pixels, origin at the bottom-left corner.
class PointerEventData : public BaseEventData {
public:
    /// The finger id for touches; -1, -2, -3 for the left, right and middle mouse buttons.
    int pointerId = 0;
    Vector2 position;
    /// Movement since the previous frame.
    Vector2 delta;
    /// Where the press began.
    Vector2 pressPosition;
    PointerButton button = PointerButton::Left;
    /// True once a drag has begun (movement past the drag threshold while pressed).
    bool dragging = false;
    /// Presses in quick succession on the same object (1 for a single click).
    int clickCount = 0;
    /// Unscaled time of the last press.
    float clickTime = 0.0f;
    Vector2 scrollDelta;
    /// True while a press may still become a click.
    bool eligibleForClick = false;
    /// Whether the drag threshold applies (a handler may turn it off when a drag is possible).
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     ///< the object the pointer is over
    Ref<GameObject> pointerPress;     ///< the object that took the press
    Ref<GameObject> rawPointerPress;  ///< the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;      ///< the object that takes the drag
    Ref<GameObject> lastPress;        ///< the object that took the previous press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The objects the pointer is over: pointerEnter and its parents up to where the pointer entered.
    std::vector<Ref<GameObject>> hovered;

    /// True when the pointer moved this frame.
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    /// True when the wheel turned this frame.
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

}  // namespace engine
