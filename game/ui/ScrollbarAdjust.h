#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Scrollbar;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Replaces a scrollbar's handle with a centred copy of it that follows the bar's value and can be
/// dragged directly (the drag then sets the value), and widens the bar's touch area across the bar with
/// an invisible copy named "ExpandScrollArea". Switches itself off when the copy, the scrollbar or the
/// bar's rectangle is missing.
class ScrollbarAdjust : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    static void Reflect(engine::TypeBuilder<ScrollbarAdjust>& t);

    /// (value - 0.5) x (1 - handle size): the copy's offset from the centre as a fraction of the bar.
    float OffsetPercent() const;
    /// The value for a copy at `offset` along a bar `length` long: offset / length / (1 - size) + 0.5.
    /// With nothing to scroll (handle size 1) or a bar of length 0 the current value is kept.
    float OffsetValue(float offset, float length) const;
    /// (1 - handle size) x 0.5: how far the copy may go from the centre, as a fraction of the bar.
    float MaxOffsetValue() const;
    /// Does nothing.
    void UpDateScrollRect();

    /// Sets `drag` and places the copy at the pointer.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// Places the copy at the pointer.
    void OnDrag(engine::PointerEventData& eventData) override;
    /// Places the copy at the pointer.
    void OnEndDrag(engine::PointerEventData& eventData) override;
    /// Places the copy at the pointer and clears `drag`.
    void OnPointerUp(engine::PointerEventData& eventData) override;

    /// With a handle: switches the handle's image off and makes the widened area and the copy.
    void Start() override;
    /// Lays the copy out, then moves the value to the copy while dragging, else the copy to the value.
    void Update() override;

    // Fields, in declaration order.
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollBarRect;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> targetCloneHandle;
    engine::Vector2 targetAnchorPosition;
    engine::Ref<engine::RectTransform> expandArea;
    float expandScrollBarAreaValue = 1.0f;
    bool drag = false;

private:
    bool IsVertical() const;
    bool IsReversed() const;
    engine::Vector2 BarSize() const;
    engine::RectTransform* CopyHandle();
    void MakeExpandArea();
    void MakeCloneHandle();
    void LayoutExpandArea();
    void LayoutCloneHandle();
    void PlaceAtPointer(const engine::PointerEventData& eventData);
    void ClampClone();
};
