/*
 * Moves a content rectangle inside a view rectangle in answer to drags, wheel input, scrollbars
 * and code. The handlers and setters write the content's anchored position, while LateUpdate adds
 * spring and inertia, then updates the scrollbars and tells listeners about the change. Both work
 * from viewBounds_ and contentBounds_, which UpdateBounds measures in the view's local space.
 * CalculateOffset reads those stored boxes, so they must be refreshed after the content or view
 * moves and before an offset is asked for. Scrollbar changes come back through listeners that
 * exist between OnEnable and OnDisable.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t)
{
    t.Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

RectTransform* ScrollRect::GetViewRect() const
{
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(this);
}

// Without a view the old boxes stay as they were; without content its box becomes empty.
void ScrollRect::UpdateBounds()
{
    RectTransform* view = GetViewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    Rect vr = view->GetRect();
    viewBounds_ = {vr.Min(), vr.Max()};
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // Going through world space lets the content sit under other parents, or be scaled or turned.
    // The result is the upright box around its four corners as the view sees them.
    auto corners = c->GetWorldCorners();
    // The view's local position must be current before its matrix is read, or the corners would be
    // converted with an outdated placement.
    view->UpdatePlacement();
    Matrix4x4 toView = view->WorldToLocalMatrix();
    Vector2 mn, mx;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = toView.MultiplyPoint3x4(corners[size_t(i)]);
        Vector2 q(p.x, p.y);
        mn = i == 0 ? q : Vector2::Min(mn, q);
        mx = i == 0 ? q : Vector2::Max(mx, q);
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector2 size = mx - mn;
    Vector2 centre = (mn + mx) * 0.5f;
    Vector2 pivot = c->GetPivot();
    Vector2 excess = viewBounds_.Size() - size;
    // With a view of 0..100 and content of 0..60 with pivot 0, the excess is 40 and the centre
    // moves from 30 to 50, so the box becomes 0..100. Pivot 0 therefore keeps the lower edge,
    // pivot 1 the upper edge, and 0.5 the centre.
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = viewBounds_.Size()[a];
        }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes a gap between content and view edge if the content were moved
// by `delta`; zero means no correction. With a view of 0..100 and content that would land at
// 10..210, the x offset is -10. UpdateBounds makes the content box at least as large as the view,
// so an axis can show a gap on one side at a time. The 0.001 margin ignores rounding noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
    if (horizontal) {
        float maxOffset = viewBounds_.max.x - mx.x;
        float minOffset = viewBounds_.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = viewBounds_.max.y - mx.y;
        float minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Turns an overshoot into the smaller distance shown on screen. With a view of 100, an overshoot
// of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The result keeps the overshoot's sign and
// approaches the view size however far the pointer goes.
float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 current = c->GetAnchoredPosition();
    // A locked axis keeps its current coordinate, so callers can pass a full position without
    // checking the switches.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->SetAnchoredPosition(position);
        // Callers go on to read the boxes in the same frame, so they are measured again as soon as
        // the content moves.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    // A press stops a gliding content at once, before any drag has begun.
    velocity_ = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocal_ = Vector2::Zero();
    GetViewRect()->ScreenPointToLocalPoint(eventData.position, pointerStartLocal_);
    // OnDrag measures from this pair of start values rather than from the previous event, so
    // rounding and resistance do not build up during the drag.
    contentStartPosition_ = content->GetAnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!dragging_ || eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!GetViewRect()->ScreenPointToLocalPoint(eventData.position, local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The boxes describe the content where it is now, so the offset is asked for the difference
    // between the wanted and the current position.
    Vector2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    position += offset;
    // The offset has just put the content back at the edge, and this lets part of the overshoot
    // through again. In a view of 100, a pull of 100 too far gives an offset of -100, and
    // subtracting about -35.5 leaves the content 35.5 past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    // The velocity gathered during the drag is left in place for LateUpdate to carry on with.
    if (eventData.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1;  // the wheel turned down scrolls the content up
    // With one free axis, the stronger wheel component drives it, so a sideways wheel can scroll a
    // vertical list: a delta of (3, 1) becomes (0, 3).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Makes the spring in LateUpdate three times slower for the frame, so that it gives way to the
    // wheel.
    if (eventData.IsScrolling()) scrolling_ = true;
    Vector2 position = content->GetAnchoredPosition() + delta * scrollSensitivity;
    // Clamped content is held at the edge here. Elastic content may pass it and is pulled back by
    // LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->GetAnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::Zero());
    if (!dragging_ && (offset != Vector2::Zero() || velocity_ != Vector2::Zero()) && dt > 0) {
        Vector2 position = c->GetAnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                // The target is the position with the gap closed. The velocity is kept between
                // frames, so the spring continues smoothly from a glide.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime,
                                                   Mathf::Infinity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to the power of dt makes the slowdown independent of frame
                // rate: at 0.135, a velocity of 1000 falls to 135 after one second, whether in one
                // step or many. Below 1 unit per second it is cut to zero so the movement ends.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 o = CalculateOffset(position - c->GetAnchoredPosition());
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // prevPosition_ still holds the last reported position, so this must run before it is
        // updated below. Blending by dt * 10 smooths uneven pointer input; a frame of 0.02 s takes
        // over a fifth of the new velocity.
        Vector2 newVelocity = (c->GetAnchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    Vector2 now = c->GetAnchoredPosition();
    // A resized view or content also counts as a change, even when the content has not moved.
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || now.x != prevPosition_.x ||
        now.y != prevPosition_.y) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(GetNormalizedPosition());
        prevPosition_ = now;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
    }
    scrolling_ = false;
}

void ScrollRect::UpdateScrollbars(Vector2 offset)
{
    // While this is set, the listeners from BindScrollbars ignore value changes, so showing a
    // position cannot move the content in turn.
    updatingScrollbars_ = true;
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        float cs = contentBounds_.Size().x;
        // The handle covers the visible share, 0.25 for a view of 100 over content of 400. An
        // overshoot of 20 shrinks it to 0.2.
        h->SetSize(cs > 0 ? Mathf::Clamp01((viewBounds_.Size().x - std::fabs(offset.x)) / cs) : 1);
        h->SetValueWithoutNotify(GetHorizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        float cs = contentBounds_.Size().y;
        v->SetSize(cs > 0 ? Mathf::Clamp01((viewBounds_.Size().y - std::fabs(offset.y)) / cs) : 1);
        v->SetValueWithoutNotify(GetVerticalNormalizedPosition());
    }
    updatingScrollbars_ = false;
}

float ScrollRect::GetHorizontalNormalizedPosition()
{
    UpdateBounds();
    // The hidden length is the distance the content can travel. With content of 300 in a view of
    // 100 it is 200, and a content edge 50 below the view's edge gives 0.25. Elastic overshoot
    // gives values outside 0..1. With nothing hidden, the fallback avoids dividing by zero.
    float hidden = contentBounds_.Size().x - viewBounds_.Size().x;
    if (hidden <= 0.001f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::GetVerticalNormalizedPosition()
{
    UpdateBounds();
    float hidden = contentBounds_.Size().y - viewBounds_.Size().y;
    if (hidden <= 0.001f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

Vector2 ScrollRect::GetNormalizedPosition()
{
    return Vector2(GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float v)
{
    SetNormalizedPosition(v, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float v)
{
    SetNormalizedPosition(v, 1);
}

void ScrollRect::SetNormalizedPosition(Vector2 v)
{
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// Inverts the getters: with 200 hidden and the view starting at 0, a value of 0.25 wants the
// content's lower edge at -50. The position is written directly, so the horizontal and vertical
// switches do not apply here.
void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    float wantedMin = viewBounds_.min[axis] - value * hidden;
    float delta = wantedMin - contentBounds_.min[axis];
    if (std::fabs(delta) <= 0.01f) return;
    // The content is placed in the view's space; its parent is assumed to share the view's scale.
    Vector2 a = c->GetAnchoredPosition();
    a[axis] += delta;
    c->SetAnchoredPosition(a);
    // Leftover inertia would carry the content away from the position just set.
    velocity_[axis] = 0;
    UpdateBounds();
}

void ScrollRect::BindScrollbars(bool bind)
{
    // Listeners are removed from the scrollbars they were added to, since the public fields may
    // point to others by now. Unbinding first also keeps a repeated bind from adding a second
    // listener.
    if (Scrollbar* h = boundH_.Get()) h->onValueChanged.RemoveListener(hListener_);
    if (Scrollbar* v = boundV_.Get()) v->onValueChanged.RemoveListener(vListener_);
    boundH_ = nullptr;
    boundV_ = nullptr;
    if (!bind) return;
    // The listeners hold a Ref and check it on each call, because a scrollbar can outlive this
    // scroll view.
    Ref<ScrollRect> self(this);
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        hListener_ = h->onValueChanged.AddListener([self](float v) {
            if (ScrollRect* s = self.Get(); s && !s->updatingScrollbars_) s->SetNormalizedPosition(v, 0);
        });
        boundH_ = h;
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        vListener_ = v->onValueChanged.AddListener([self](float value) {
            if (ScrollRect* s = self.Get(); s && !s->updatingScrollbars_) s->SetNormalizedPosition(value, 1);
        });
        boundV_ = v;
    }
}

void ScrollRect::OnEnable()
{
    BindScrollbars(true);
    // Keeps a move made while disabled from being read as drag velocity.
    if (RectTransform* c = content.Get()) prevPosition_ = c->GetAnchoredPosition();
}

void ScrollRect::OnDisable()
{
    BindScrollbars(false);
    // A drag cut off here does not resume on enabling, since OnDrag needs a new OnBeginDrag.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2::Zero();
}

}  // namespace engine
