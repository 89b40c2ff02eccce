/*
 * Answers what size an element asks for by polling the providers listed on its rectangle. The size
 * queries all go through GetLayoutProperty, which picks one value by priority; IgnoresLayout
 * searches the same list for an opt-out.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (ILayoutElement::*property)() const,
                                       float defaultValue)
{
    if (!rect) return defaultValue;
    float best = defaultValue;
    int bestPriority = -1000000;
    bool any = false;
    for (ILayoutElement* e : rect->UiParts().layoutElements) {
        if (!e->LayoutActive()) continue;
        float v = (e->*property)();
        // A negative value is no opinion and is skipped before priorities are compared, so it
        // cannot hide a lower-priority provider.
        if (v < 0) continue;
        int p = e->LayoutPriority();
        // The highest priority wins and ties go to the larger value: 80 at priority 0, then 50 and
        // 60 at priority 1, give 60.
        if (!any || p > bestPriority) {
            best = v;
            bestPriority = p;
            any = true;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? GetLayoutProperty(rect, &ILayoutElement::MinWidth, 0)
                     : GetLayoutProperty(rect, &ILayoutElement::MinHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis)
{
    // The two values may come from different providers: minimum 120 with preferred 90 gives 120.
    if (axis == 0)
        return std::max(GetLayoutProperty(rect, &ILayoutElement::MinWidth, 0),
                        GetLayoutProperty(rect, &ILayoutElement::PreferredWidth, 0));
    return std::max(GetLayoutProperty(rect, &ILayoutElement::MinHeight, 0),
                    GetLayoutProperty(rect, &ILayoutElement::PreferredHeight, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? GetLayoutProperty(rect, &ILayoutElement::FlexibleWidth, 0)
                     : GetLayoutProperty(rect, &ILayoutElement::FlexibleHeight, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect)
{
    if (!rect) return true;
    for (ILayoutElement* e : rect->UiParts().layoutElements)
        if (auto* le = dynamic_cast<LayoutElement*>(e); le && le->IsActiveAndEnabled() && le->ignoreLayout) return true;
    return false;
}

}  // namespace engine
