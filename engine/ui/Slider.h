#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// A value between minValue and maxValue picked by dragging a handle along the slider. The fill
/// rectangle is stretched from the start to the value; the handle sits at the value. Setting the
/// value (from code or by dragging) fires onValueChanged when it changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<Slider>& t);

    /// The value (rounded with wholeNumbers).
    float GetValue() const;
    /// Sets the value (clamped, rounded with wholeNumbers); fires onValueChanged when it changes.
    void SetValue(float v);
    /// Sets the value without firing onValueChanged.
    void SetValueWithoutNotify(float v);
    /// The value as a fraction 0..1 of the range.
    float GetNormalizedValue() const;
    /// Sets the value from a fraction of the range.
    void SetNormalizedValue(float v);

    /// Hooks the engine and the event system call.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    Event<float> onValueChanged;

private:
    void Set(float v, bool sendCallback);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int Axis() const;
    bool Reversed() const;
    Vector2 offset_;
};

}  // namespace engine
