/*
 * Turns pointer input into a value of 0..1 and shows it by moving a handle's anchors inside its
 * parent rectangle. Presses beside the handle and drags go through SetValue, which stores the
 * value, places the handle and notifies listeners. SetValueWithoutNotify does the same silently,
 * for owners that only display a position.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t)
{
    // Size and step count are registered with their setters, so writes by name are clamped and
    // update the handle.
    t.Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("value", &Scrollbar::value)
        .Property("size", &Scrollbar::GetSize, &Scrollbar::SetSize)
        .Property("numberOfSteps", &Scrollbar::GetNumberOfSteps, &Scrollbar::SetNumberOfSteps)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Method("SetValue", &Scrollbar::SetValue);
}

int Scrollbar::Axis() const
{
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::Reversed() const
{
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// With 5 steps the value snaps to quarters: 0.3 * 4 rounds to 1, giving 0.25. Counts of 0 and 1
// leave it continuous, which also avoids dividing by zero.
float Scrollbar::Stepped(float v) const
{
    float c = Mathf::Clamp01(v);
    if (numberOfSteps > 1) {
        float steps = float(numberOfSteps - 1);
        c = std::round(c * steps) / steps;
    }
    return c;
}

float Scrollbar::GetValue() const
{
    return Stepped(value);
}

void Scrollbar::SetValue(float v)
{
    Set(v, true);
}

void Scrollbar::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

void Scrollbar::Set(float v, bool sendCallback)
{
    // The unstepped value is stored, but stepped values are compared, so listeners hear only of
    // changes that reach another step.
    float old = GetValue();
    value = Mathf::Clamp01(v);
    float now = GetValue();
    UpdateVisuals();
    if (sendCallback && now != old) onValueChanged.Invoke(now);
}

void Scrollbar::SetSize(float s)
{
    size = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n)
{
    numberOfSteps = n < 0 ? 0 : n;
    Set(value, true);
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    int axis = Axis();
    // The handle travels over the part of the bar it does not cover. Value 0.25 and size 0.2 give
    // a movement of 0.2 and anchors of 0.2..0.4, or 0.6..0.8 when reversed.
    float movement = GetValue() * (1 - size);
    Vector2 aMin(0, 0), aMax(1, 1);
    if (Reversed()) {
        aMin[axis] = 1 - movement - size;
        aMax[axis] = 1 - movement;
    } else {
        aMin[axis] = movement;
        aMax[axis] = movement + size;
    }
    handle->SetAnchorMin(aMin);
    handle->SetAnchorMax(aMax);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData)
{
    RectTransform* handle = handleRect.Get();
    RectTransform* container = handle ? handle->GetParentRect() : nullptr;
    if (!container) return;
    Vector2 local;
    if (!container->ScreenPointToLocalPoint(eventData.position, local)) return;
    int axis = Axis();
    Rect cr = container->GetRect();
    Vector2 handleCentre = local - offset_ - cr.Position();
    // Rectangle size minus size delta is the anchors' span, so half of it leads from the handle's
    // centre to the span's lower corner. On a bar of 200 with size 0.25, the travel is 150 and a
    // corner at 75 gives 0.5.
    Vector2 corner = handleCentre - (handle->GetRect().Size() - handle->GetSizeDelta()) * 0.5f;
    float remaining = cr.Size()[axis] * (1 - size);
    // A handle that fills the bar has no travel to divide by.
    if (remaining <= 0) return;
    float v = corner[axis] / remaining;
    SetValue(Reversed() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* handle = handleRect.Get();
    if (!handle || handle->ContainsScreenPoint(eventData.position)) return;
    // A press on the bar beside the handle moves it one handle length towards the press.
    Vector2 local;
    if (!handle->ScreenPointToLocalPoint(eventData.position, local)) return;
    int axis = Axis();
    float towards = local[axis] < handle->GetRect().Center()[axis] ? -1.0f : 1.0f;
    // On a reversed bar the value grows towards the lower coordinates.
    if (Reversed()) towards = -towards;
    SetValue(GetValue() + towards * (size > 0 ? size : 0.1f));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData)
{
    offset_ = Vector2::Zero();
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* handle = handleRect.Get();
    // The press position is tested, as the pointer may have moved since. Keeping the grab point's
    // distance from the centre stops the handle from jumping; a drag begun beside it centres it on
    // the pointer.
    if (handle && handle->ContainsScreenPoint(eventData.pressPosition)) {
        Vector2 local;
        if (handle->ScreenPointToLocalPoint(eventData.pressPosition, local))
            offset_ = local - handle->GetRect().Center();
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData)
{
    // Lets the handle follow the pointer from the first movement.
    eventData.useDragThreshold = false;
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine
