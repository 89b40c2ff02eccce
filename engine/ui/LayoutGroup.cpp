/*
 * Shared base work for layout groups: registering on the rectangle, collecting the children that
 * take part, and turning computed positions into anchored ones. CalculateLayoutInputHorizontal
 * refills the child list, which the vertical step reuses, so the horizontal step has to come
 * first. Totals are stored per axis, 0 for horizontal and 1 for vertical.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t)
{
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

RectTransform* LayoutGroup::GetRectTransform() const
{
    return RectTransform::Of(this);
}

void LayoutGroup::Awake()
{
    if (RectTransform* rt = GetRectTransform()) {
        rt->UiParts().layoutGroup = this;
        rt->UiParts().layoutElements.push_back(this);
        // Track reads the parts, so it has to follow the assignment above.
        LayoutRebuilder::Track(rt);
    }
}

void LayoutGroup::OnDestroy()
{
    if (RectTransform* rt = GetRectTransform()) {
        // Another group may have taken the slot since; only the own entry is cleared.
        if (rt->UiParts().layoutGroup == this) rt->UiParts().layoutGroup = nullptr;
        std::erase(rt->UiParts().layoutElements, static_cast<ILayoutElement*>(this));
        LayoutRebuilder::Track(rt);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Cleared before the null check, so a group without a rectangle ends with no children.
    rectChildren_.clear();
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    for (Transform* t : rt->Children()) {
        auto* child = RectTransform::Cast(t);
        if (!child || !child->GetGameObject()->ActiveSelf() || child->GetGameObject()->IsDestroyed()) continue;
        if (LayoutUtility::IgnoresLayout(child)) continue;
        rectChildren_.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis)
{
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    // The enum value is read as row * 3 + column: 5 gives 1 horizontally (5 % 3 = 2) and 0.5
    // vertically (5 / 3 = 1).
    int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    RectTransform* rt = GetRectTransform();
    float required = requiredSpaceWithoutPadding + float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float available = rt ? rt->GetRect().Size()[axis] : 0.0f;
    // With 200 available, padding 10 and 20, and content of 100, the surplus is 70; centred
    // content starts at 10 + 35 = 45. Content that is too large makes it negative.
    float surplus = available - required;
    return float(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scale)
{
    if (!child) return;
    child->SetAnchorMin(Vector2(0, 1));
    child->SetAnchorMax(Vector2(0, 1));
    Vector2 a = child->GetAnchoredPosition();
    Vector2 size = child->GetSizeDelta();
    Vector2 pivot = child->GetPivot();
    // Local y grows upward while pos counts downward, hence the signs: pos 10, height 40 and pivot
    // 0.5 at scale 1 give y = -30.
    a[axis] = axis == 0 ? pos + size[axis] * pivot[axis] * scale : -pos - size[axis] * (1.0f - pivot[axis]) * scale;
    child->SetAnchoredPosition(a);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale)
{
    if (!child) return;
    child->SetAnchorMin(Vector2(0, 1));
    child->SetAnchorMax(Vector2(0, 1));
    Vector2 sd = child->GetSizeDelta();
    // With both anchors at one point the parent contributes nothing, so the size delta is the size
    // itself.
    sd[axis] = size;
    child->SetSizeDelta(sd);
    Vector2 a = child->GetAnchoredPosition();
    Vector2 pivot = child->GetPivot();
    a[axis] = axis == 0 ? pos + size * pivot[axis] * scale : -pos - size * (1.0f - pivot[axis]) * scale;
    child->SetAnchoredPosition(a);
}

}  // namespace engine
