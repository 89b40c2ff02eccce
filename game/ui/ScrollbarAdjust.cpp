#include "game/ui/ScrollbarAdjust.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using engine::Image;
using engine::RectTransform;
using engine::Vector2;

namespace {

const Vector2 kCentre{0.5f, 0.5f};

// The copies inherit the handle's anchors, pivot, rotation and scale. Resetting them puts position
// zero at the parent's centre and lets the sizes set afterwards be plain sizes, since both anchors
// meet in one point.
void CentreOnParent(RectTransform* rect)
{
    rect->SetAnchorMin(kCentre);
    rect->SetAnchorMax(kCentre);
    rect->SetPivot(kCentre);
    rect->SetLocalRotation(engine::Quaternion::Identity());
    rect->SetLocalScale(engine::Vector3::One());
}

}  // namespace

void ScrollbarAdjust::Reflect(engine::TypeBuilder<ScrollbarAdjust>& t)
{
    t.Field("scrollbar", &ScrollbarAdjust::scrollbar)
        .Field("scrollRect", &ScrollbarAdjust::scrollRect)
        .Field("scrollBarRect", &ScrollbarAdjust::scrollBarRect)
        .Field("handle", &ScrollbarAdjust::handle)
        .Field("targetCloneHandle", &ScrollbarAdjust::targetCloneHandle)
        .Field("targetAnchorPosition", &ScrollbarAdjust::targetAnchorPosition)
        .Field("expandArea", &ScrollbarAdjust::expandArea)
        .Field("expandScrollBarAreaValue", &ScrollbarAdjust::expandScrollBarAreaValue)
        .Field("drag", &ScrollbarAdjust::drag)
        .Method("UpDateScrollRect", &ScrollbarAdjust::UpDateScrollRect);
}

bool ScrollbarAdjust::IsVertical() const
{
    const engine::Scrollbar* bar = scrollbar.Get();
    return bar && (bar->direction == engine::Scrollbar::Direction::BottomToTop ||
                   bar->direction == engine::Scrollbar::Direction::TopToBottom);
}

bool ScrollbarAdjust::IsReversed() const
{
    const engine::Scrollbar* bar = scrollbar.Get();
    return bar && (bar->direction == engine::Scrollbar::Direction::TopToBottom ||
                   bar->direction == engine::Scrollbar::Direction::RightToLeft);
}

Vector2 ScrollbarAdjust::BarSize() const
{
    const RectTransform* bar = scrollBarRect.Get();
    return bar ? bar->GetRect().Size() : Vector2::Zero();
}

// For a value of 0.75 and a handle size of 0.2 this is 0.25 x 0.8 = 0.2, so on a bar 400 long the
// copy sits 80 from the centre.
float ScrollbarAdjust::OffsetPercent() const
{
    const engine::Scrollbar* bar = scrollbar.Get();
    if (!bar) return 0.0f;
    return (bar->GetValue() - 0.5f) * (1.0f - bar->GetSize());
}

// The inverse of OffsetPercent: 80 / 400 / 0.8 + 0.5 gives 0.75 again. A change to one formula
// needs the matching change in the other.
float ScrollbarAdjust::OffsetValue(float offset, float length) const
{
    const engine::Scrollbar* bar = scrollbar.Get();
    if (!bar) return 0.0f;
    const float free = 1.0f - bar->GetSize();
    // Written as a negated test so that a NaN size also ends here instead of reaching the
    // division.
    if (!(free > 0.0f) || length == 0.0f) return bar->GetValue();
    return offset / length / free + 0.5f;
}

float ScrollbarAdjust::MaxOffsetValue() const
{
    const engine::Scrollbar* bar = scrollbar.Get();
    return bar ? (1.0f - bar->GetSize()) * 0.5f : 0.0f;
}

void ScrollbarAdjust::UpDateScrollRect() {}

// Needs a handle, which Start checks before anything gets here. The image is switched on again
// because Start has already switched off the one being copied.
RectTransform* ScrollbarAdjust::CopyHandle()
{
    RectTransform* source = handle.Get();
    engine::GameObject* copy = engine::Instantiate(source->GetGameObject(), source->GetParent(), false);
    if (!copy) return nullptr;
    if (Image* image = copy->GetComponent<Image>()) image->SetEnabled(true);
    return RectTransform::Of(copy->GetTransform());
}

void ScrollbarAdjust::MakeExpandArea()
{
    // An area that is already set is kept, so a repeated call adds no second copy.
    if (expandArea) return;
    RectTransform* area = CopyHandle();
    if (!area) return;
    // The image is made transparent rather than switched off, so the area draws nothing but still
    // has a graphic to be hit.
    if (Image* image = area->GetGameObject()->GetComponent<Image>())
        image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    area->GetGameObject()->SetName("ExpandScrollArea");
    expandArea = area;
}

void ScrollbarAdjust::MakeCloneHandle()
{
    if (targetCloneHandle) return;
    RectTransform* clone = CopyHandle();
    if (!clone) return;
    // The scrollbar's visual feedback has to go to the copy, because the original handle's image
    // is off.
    if (engine::Scrollbar* bar = scrollbar.Get()) bar->SetTargetGraphic(clone->GetGameObject()->GetComponent<Image>());
    targetCloneHandle = clone;
}

void ScrollbarAdjust::LayoutExpandArea()
{
    RectTransform* area = expandArea.Get();
    if (!area) return;
    CentreOnParent(area);
    area->SetAnchoredPosition(Vector2::Zero());
    // Only the side across the bar is scaled: a vertical bar of 20 by 400 with a factor of 3 gives
    // an area of 60 by 400.
    const Vector2 bar = BarSize();
    area->SetSizeDelta(IsVertical() ? Vector2(bar.x * expandScrollBarAreaValue, bar.y)
                                    : Vector2(bar.x, bar.y * expandScrollBarAreaValue));
}

void ScrollbarAdjust::LayoutCloneHandle()
{
    RectTransform* clone = targetCloneHandle.Get();
    const engine::Scrollbar* scroll = scrollbar.Get();
    if (!clone || !scroll) return;
    CentreOnParent(clone);
    const Vector2 bar = BarSize();
    // The length follows the scrollbar's current handle size, 0.2 of a bar 400 long being 80.
    // Update repeats this each frame because that size can change; the copy's position is left
    // alone.
    const float size = scroll->GetSize();
    clone->SetSizeDelta(IsVertical() ? Vector2(bar.x, bar.y * size) : Vector2(bar.x * size, bar.y));
}

void ScrollbarAdjust::ClampClone()
{
    RectTransform* clone = targetCloneHandle.Get();
    if (!clone) return;
    const Vector2 bar = BarSize();
    Vector2 p = clone->GetAnchoredPosition();
    if (IsVertical()) {
        // The absolute value keeps the lower bound from exceeding the upper one, which clamp
        // requires. With a handle size of 0.2 and a length of 400 the limit is 160, where the
        // copy's end meets the bar's end.
        const float limit = std::abs(bar.y * MaxOffsetValue());
        p = Vector2(0.0f, std::clamp(p.y, -limit, limit));
    } else {
        const float limit = std::abs(bar.x * MaxOffsetValue());
        p = Vector2(std::clamp(p.x, -limit, limit), 0.0f);
    }
    clone->SetAnchoredPosition(p);
    targetAnchorPosition = p;
}

void ScrollbarAdjust::PlaceAtPointer(const engine::PointerEventData& eventData)
{
    RectTransform* clone = targetCloneHandle.Get();
    if (!clone) return;
    RectTransform* parent = clone->GetParentRect();
    Vector2 local;
    if (parent) {
        // When the pointer cannot be mapped into the parent, the copy stays where it was.
        if (!parent->ScreenPointToLocalPoint(eventData.position, local)) return;
        // The copy is anchored at its parent's centre: its anchored position is measured from there.
        local = local - parent->GetRect().Center();
    } else {
        local = eventData.position;
    }
    clone->SetAnchoredPosition(local);
    ClampClone();
}

void ScrollbarAdjust::OnPointerDown(engine::PointerEventData& eventData)
{
    // From here on Update reads the copy's position. Without the flag it would move the copy back
    // to the scrollbar's value on the next frame.
    drag = true;
    PlaceAtPointer(eventData);
}

void ScrollbarAdjust::OnDrag(engine::PointerEventData& eventData)
{
    PlaceAtPointer(eventData);
}

void ScrollbarAdjust::OnEndDrag(engine::PointerEventData& eventData)
{
    PlaceAtPointer(eventData);
}

void ScrollbarAdjust::OnPointerUp(engine::PointerEventData& eventData)
{
    PlaceAtPointer(eventData);
    drag = false;
}

void ScrollbarAdjust::Start()
{
    RectTransform* own = handle.Get();
    if (!own) return;
    if (Image* image = own->GetGameObject()->GetComponent<Image>()) image->SetEnabled(false);
    MakeExpandArea();
    LayoutExpandArea();
    MakeCloneHandle();
    LayoutCloneHandle();
}

void ScrollbarAdjust::Update()
{
    RectTransform* clone = targetCloneHandle.Get();
    engine::Scrollbar* bar = scrollbar.Get();
    // The component stays off after this, as nothing here enables it again.
    if (!clone || !bar || !scrollBarRect) {
        SetEnabled(false);
        return;
    }
    LayoutCloneHandle();
    const Vector2 size = BarSize();
    const bool vertical = IsVertical();
    const float length = vertical ? size.y : size.x;
    // The same sign serves both directions of the conversion. On a top-to-bottom bar an offset of
    // -80 becomes 80 before OffsetValue, and an offset of 80 from the value becomes -80 for the
    // copy.
    const float sign = IsReversed() ? -1.0f : 1.0f;
    Vector2 p = clone->GetAnchoredPosition();
    if (drag) {
        const float along = vertical ? p.y : p.x;
        // ClampClone has limited the offset, so the result spans 0 to 1: at the limit of 160, 160
        // / 400 / 0.8 + 0.5 is 1.
        bar->SetValue(OffsetValue(along * sign, length));
    } else {
        const float along = sign * OffsetPercent() * length;
        if (vertical)
            p.y = along;
        else
            p.x = along;
        clone->SetAnchoredPosition(p);
    }
    targetAnchorPosition = clone->GetAnchoredPosition();
}
