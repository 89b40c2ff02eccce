/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rectangle. A
 * press or drag is turned into a fraction of the handle's or fill's parent rectangle, mapped onto
 * the range and passed to Set, the same path SetValue takes. Set clamps, stores, redraws and then
 * notifies, in that order. offset_ is fixed at the press and used by every drag step after it.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Reflect(TypeBuilder<Slider>& t)
{
    // value is bound as a plain member, so writing it by name goes round Set; the clamp in
    // OnEnable covers what was written before then. SetValue is listed for the full path.
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

int Slider::Axis() const
{
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const
{
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::ClampValue(float v) const
{
    // The ends may be given in either order: with minValue 10 and maxValue 0, an input of 12 still
    // clamps to 10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float c = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(c) : c;
}

float Slider::GetValue() const
{
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float v)
{
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

float Slider::GetNormalizedValue() const
{
    // A range of no length has no meaningful fraction, so it reports 0 and the handle rests at the
    // start.
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, GetValue());
}

void Slider::SetNormalizedValue(float v)
{
    SetValue(Mathf::Lerp(minValue, maxValue, v));
}

void Slider::Set(float v, bool sendCallback)
{
    float n = ClampValue(v);
    // Compared after clamping, so pushing further past an end neither redraws nor fires.
    if (value == n) return;
    value = n;
    UpdateVisuals();
    // Comes last, so a listener that reads the slider finds the new value and the moved handle.
    if (sendCallback) onValueChanged.Invoke(n);
}

void Slider::UpdateVisuals()
{
    int axis = Axis();
    // At 0.3 the fill spans anchors 0 to 0.3 along the axis, or 0.7 to 1 when reversed. The handle
    // gets both anchors at 0.3 (or 0.7) and stays stretched across the other axis.
    float n = GetNormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 aMin(0, 0), aMax(1, 1);
        if (Reversed())
            aMin[axis] = 1 - n;
        else
            aMax[axis] = n;
        fill->SetAnchorMin(aMin);
        fill->SetAnchorMax(aMax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 aMin(0, 0), aMax(1, 1);
        float at = Reversed() ? 1 - n : n;
        aMin[axis] = at;
        aMax[axis] = at;
        handle->SetAnchorMin(aMin);
        handle->SetAnchorMax(aMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData)
{
    RectTransform* handle = handleRect.Get();
    RectTransform* fill = fillRect.Get();
    RectTransform* area = handle ? handle->GetParentRect() : (fill ? fill->GetParentRect() : nullptr);
    if (!area) return;
    Rect r = area->GetRect();
    int axis = Axis();
    // Guards the division below against an area that has no length yet.
    if (r.Size()[axis] <= 0) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(eventData.position, local)) return;
    local -= offset_;
    // For an area starting at -100 and 200 long, a local 50 gives (50 + 100) / 200 = 0.75. On a
    // range of 0 to 10 that sets 7.5, or 2.5 when reversed.
    float n = Mathf::Clamp01((local[axis] - r.Position()[axis]) / r.Size()[axis]);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Clears the last grab's offset, so a press beside the handle brings its centre to the
    // pointer.
    offset_ = Vector2::Zero();
    RectTransform* handle = handleRect.Get();
    if (handle && handle->ContainsScreenPoint(eventData.position)) {
        // Grabbing the handle off-centre keeps that offset while dragging.
        Vector2 local;
        if (handle->ScreenPointToLocalPoint(eventData.position, local)) offset_ = local - handle->GetRect().Center();
        // Leaving before UpdateDrag keeps the value still when the handle is merely grabbed.
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData)
{
    // Lets the drag begin with the first movement instead of after a minimum distance.
    eventData.useDragThreshold = false;
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Assigned directly, without onValueChanged. Set would also skip the redraw for an unchanged
    // value, and the anchors need placing at least once.
    value = ClampValue(value);
    UpdateVisuals();
}

}  // namespace engine
