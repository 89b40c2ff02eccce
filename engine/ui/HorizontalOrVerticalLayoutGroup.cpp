/*
 * Computes the sizes of a row or column and places its children, one axis at a time (0 horizontal,
 * 1 vertical). CalcAlongAxis combines the children's sizes into totals for the group, and
 * SetChildrenAlongAxis later reads those totals to share out the real size, so the calculation for
 * an axis must come before its placement. Both get each child's figures from GetChildSizes, which
 * keeps measuring and placing consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t)
{
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth)
        .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

namespace {
float ScaleOf(const RectTransform* child, int axis, bool useScale)
{
    if (!useScale) return 1.0f;
    Vector3 s = child->GetLocalScale();
    return axis == 0 ? s.x : s.y;
}
}  // namespace

// An uncontrolled child counts with its present size as both minimum and preferred. Force expand
// still gives it a flexible share, which enlarges the cell it sits in and not the child itself.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const
{
    if (!controlSize) {
        min = child->GetSizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    float combinedPadding = float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the children lie side by side across this axis: a row on axis 1 or a column on
    // axis 0. Sizes then combine by maximum instead of by sum.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = ScaleOf(child, axis, useScale);
        if (alongOtherAxis) {
            totalMin = std::max(min * scale + combinedPadding, totalMin);
            totalPreferred = std::max(preferred * scale + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min * scale + spacing;
            totalPreferred += preferred * scale + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after every child, but n children have n - 1 gaps. Three children
    // of 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group added none, so
    // nothing is taken off.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    float size = rt->GetRect().Size()[axis];
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    size_t n = rectChildren_.size();
    // Reversing changes only which child is visited at each step; positions still advance from the
    // left or top.
    auto childAt = [&](size_t i) { return rectChildren_[reverseArrangement ? n - 1 - i : i]; };
    if (alongOtherAxis) {
        float innerSize = size - float(axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (size_t i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = ScaleOf(child, axis, useScale);
            // A flexible child may fill the inner size, others stop at their preferred size. With
            // size 200, padding 20, minimum 30 and preferred 80, the result is 180 if flexible and
            // 80 if not. A minimum above the inner size wins, so the child then overflows the
            // padding.
            float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its own size and is shifted inside its cell by the alignment
                // fraction: a child of 40 in a cell of 100 at 0.5 moves by 30.
                float offsetInCell = (required - child->GetSizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = float(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Without flexible children the whole block is moved by the alignment; otherwise the
        // surplus is divided per unit of flexibility. A surplus of 60 over a total of 3 gives 20
        // each, so a child with flexible 2 grows by 40.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) - float(axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Below the preferred total, all children sit at the same fraction between minimum and
    // preferred. Totals of 100 and 200 in a size of 150 give 0.5, so a child with 40 and 100 gets
    // 70. Equal totals skip the division by zero and leave 0, which selects the minimum.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (size_t i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = ScaleOf(child, axis, useScale);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->GetSizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // The step uses the scaled size, matching the totals, while childSize itself is unscaled.
        pos += childSize * scale + spacing;
    }
}

}  // namespace engine
