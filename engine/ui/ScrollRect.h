#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
class TypeBuilder;
class RectTransform;
class Scrollbar;

/// A view that moves its content inside a viewport by dragging and scrolling.
///
/// Bounds are taken in the viewport's space (the scroll view's own rectangle when no viewport is
/// set). Movement: Unrestricted lets the content go anywhere; Elastic lets a drag pull it past the
/// edges with growing resistance and springs it back (`elasticity` seconds of smoothing); Clamped
/// keeps it inside. After a drag the content keeps the drag's velocity with inertia, slowing by
/// `decelerationRate` per second. Movement runs in LateUpdate on unscaled time. The normalized
/// position is 0..1 per axis (0 left / bottom). Attached scrollbars show the position and size and
/// move the content when dragged. onValueChanged fires with the normalized position whenever the
/// content moved or the bounds changed.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<ScrollRect>& t);

    /// The inertia's velocity in UI units per second.
    Vector2 GetVelocity() const { return velocity_; }
    /// Sets the inertia's velocity.
    void SetVelocity(Vector2 v) { velocity_ = v; }
    /// Stops the inertia's movement.
    void StopMovement() { velocity_ = Vector2::Zero(); }
    /// The position, 0..1 per axis.
    Vector2 GetNormalizedPosition();
    /// Moves the content to a position 0..1 per axis.
    void SetNormalizedPosition(Vector2 v);
    /// The position along one axis, 0..1 (0 left / bottom).
    float GetHorizontalNormalizedPosition();
    /// Moves the content along one axis to 0..1.
    void SetHorizontalNormalizedPosition(float v);
    float GetVerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);
    /// The viewport (the own rectangle when unset).
    RectTransform* GetViewRect() const;
    /// True between begin and end of a drag.
    bool IsDragging() const { return dragging_; }

    /// Hooks the engine and the event system call.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Ref<RectTransform> viewport;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event<Vector2> onValueChanged;

private:
    struct Box {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        Vector2 Center() const { return (min + max) * 0.5f; }
        bool operator==(const Box& o) const
        {
            return min.x == o.min.x && min.y == o.min.y && max.x == o.max.x && max.y == o.max.y;
        }
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(Vector2 offset);
    void BindScrollbars(bool bind);
    static float RubberDelta(float overStretching, float viewSize);

    Box viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vector2 velocity_;
    Vector2 prevPosition_;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    bool dragging_ = false;
    bool scrolling_ = false;
    bool updatingScrollbars_ = false;
    int hListener_ = 0, vListener_ = 0;
    Ref<Scrollbar> boundH_, boundV_;
};

}  // namespace engine
