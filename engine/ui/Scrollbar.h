#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// A bar with a handle whose length is `size` (a fraction of the bar) and whose place is `value`
/// (0..1 along `direction`). With numberOfSteps above 1 the value snaps to that many even steps.
/// Dragging the handle or pressing the bar beside it moves the value; onValueChanged fires when it changes.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<Scrollbar>& t);

    /// The value 0..1, stepped.
    float GetValue() const;
    /// Sets the value (clamped to 0..1, stepped); fires onValueChanged when it changes.
    void SetValue(float v);
    /// Sets the value without firing onValueChanged.
    void SetValueWithoutNotify(float v);
    /// The handle's length as a fraction of the bar.
    float GetSize() const { return size; }
    /// Sets the handle's length, clamped to 0..1.
    void SetSize(float s);
    /// The number of steps (0 or 1: continuous).
    int GetNumberOfSteps() const { return numberOfSteps; }
    /// Sets the number of steps and snaps the value to them.
    void SetNumberOfSteps(int n);
    /// 0 for a horizontal bar, 1 for a vertical one.
    int Axis() const;

    /// Hooks the engine and the event system call.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float value = 0.0f;
    float size = 0.2f;
    int numberOfSteps = 0;
    Event<float> onValueChanged;

private:
    void Set(float v, bool sendCallback);
    float Stepped(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool Reversed() const;
    Vector2 offset_;
};

}  // namespace engine
