/*
 * Reads the layout values of a RectTransform into valueInfo each frame and can collapse its
 * anchors onto the point in the parent where its pivot lies. Update computes that point as
 * inParentAnchor, and the three Set methods use the stored value, so an Update with the current
 * targetRect has to come before them. Size and place are meant to stay the same while the anchors
 * change.
 */
#include "game/tools/RectTransformInfoViewer.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace {

// Axis 0 is x; any other value selects y.
float& At(engine::Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void RectTransformInfoViewer::RectValueInfo::GetValueInfo(const engine::RectTransform* r)
{
    // A null rect leaves the values of the last reading in place.
    if (!r) return;
    anchoredPosition = r->GetAnchoredPosition();
    anchoredPosition3D = r->GetAnchoredPosition3D();
    anchorMax = r->GetAnchorMax();
    anchorMin = r->GetAnchorMin();
    offsetMax = r->GetOffsetMax();
    offsetMin = r->GetOffsetMin();
    pivot = r->GetPivot();
    rect = r->GetRect();
    rectSize = {rect.width, rect.height};
    sizeDelta = r->GetSizeDelta();
    inParentAnchor = CaculateInParentAnchor(r);
}

void RectTransformInfoViewer::Reflect(engine::TypeBuilder<RectTransformInfoViewer>& t)
{
    t.Field("targetRect", &RectTransformInfoViewer::targetRect)
        .Method("Reset", &RectTransformInfoViewer::Reset)
        .Method("SetHorizontalToParentAnchor", &RectTransformInfoViewer::SetHorizontalToParentAnchor)
        .Method("SetVerticalToParentAnchor", &RectTransformInfoViewer::SetVerticalToParentAnchor)
        .Method("SetAllAnchorToParentAnchor", &RectTransformInfoViewer::SetAllAnchorToParentAnchor);
}

void RectTransformInfoViewer::Reset()
{
    targetRect = engine::RectTransform::Of(this);
}

void RectTransformInfoViewer::Update()
{
    if (engine::RectTransform* r = targetRect.Get()) valueInfo.GetValueInfo(r);
}

void RectTransformInfoViewer::SetHorizontalToParentAnchor()
{
    SetToParentAnchorByAxis(targetRect.Get(), valueInfo.inParentAnchor, 0);
}

void RectTransformInfoViewer::SetVerticalToParentAnchor()
{
    SetToParentAnchorByAxis(targetRect.Get(), valueInfo.inParentAnchor, 1);
}

void RectTransformInfoViewer::SetAllAnchorToParentAnchor()
{
    SetToParentAnchorBothAxis(targetRect.Get(), valueInfo.inParentAnchor);
}

void RectTransformInfoViewer::SetToParentAnchorByAxis(engine::RectTransform* rect, engine::Vector2 p, int axis)
{
    if (!rect) {
        engine::Log::Error("SetToParentAnchorByAxis Null targetRect value");
        return;
    }
    // The size is read before the anchors move, because the size of a rect depends on its anchors;
    // it is set again at the end.
    const engine::Rect r = rect->GetRect();
    const float size = axis == 0 ? r.width : r.height;
    engine::Vector2 min = rect->GetAnchorMin(), max = rect->GetAnchorMax(), pos = rect->GetAnchoredPosition();
    // Both anchors go to the same point and the position on this axis becomes 0, which puts the
    // pivot on the anchor. The other axis keeps its values.
    At(min, axis) = At(p, axis);
    At(max, axis) = At(p, axis);
    At(pos, axis) = 0.0f;
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetAnchoredPosition(pos);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? engine::RectAxis::Horizontal : engine::RectAxis::Vertical, size);
}

void RectTransformInfoViewer::SetToParentAnchorBothAxis(engine::RectTransform* rect, engine::Vector2 p)
{
    if (!rect) {
        engine::Log::Error("SetToParentAnchorByAxis Null targetRect value");
        return;
    }
    // As in the single-axis version, the size has to be captured before the anchors change.
    const engine::Rect r = rect->GetRect();
    rect->SetAnchorMin(p);
    rect->SetAnchorMax(p);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, r.width);
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, r.height);
}

engine::Vector2 RectTransformInfoViewer::CaculateInParentAnchor(const engine::RectTransform* rect)
{
    const engine::RectTransform* parent = rect ? rect->GetParentRect() : nullptr;
    // Without a parent rect there is nothing to measure against, so the centre is returned.
    if (!parent) return {0.5f, 0.5f};
    const engine::Rect pr = parent->GetRect();
    const engine::Vector2 pos = rect->GetAnchoredPosition(), min = rect->GetAnchorMin(), max = rect->GetAnchorMax(),
                          pivot = rect->GetPivot();
    return {CaculateAnchorPosition(pos.x, pr.width, min.x, max.x, pivot.x),
            CaculateAnchorPosition(pos.y, pr.height, min.y, max.y, pivot.y)};
}

float RectTransformInfoViewer::CaculateAnchorPosition(float currentPosition, float parentSizeValue,
                                                      float contentAnchorMin, float contentAnchorMax,
                                                      float contentPivot)
{
    // The threshold is the smallest positive float, so in effect only a parent size of zero is
    // caught, before it becomes a divisor.
    if (std::fabs(parentSizeValue) <= std::numeric_limits<float>::denorm_min()) return 0.5f;
    // The offset as a fraction of the parent is added to the anchor point picked by the pivot.
    // With position 50, parent size 200, anchors 0 and 1 and pivot 0.5, this gives 0.25 + 0 + 0.5
    // = 0.75. The result is not clamped, so a pivot outside the parent gives a value below 0 or
    // above 1.
    return currentPosition / parentSizeValue + contentAnchorMin + (contentAnchorMax - contentAnchorMin) * contentPivot;
}
