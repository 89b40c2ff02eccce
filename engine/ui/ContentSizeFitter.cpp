/*
 * Resizes a rectangle to fit its content during the layout pass. Awake puts the fitter in the
 * rectangle's UiParts, and the two SetLayout methods hand their axis and mode to Fit, which
 * measures through LayoutUtility and writes the size back.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t)
{
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Awake()
{
    if (RectTransform* rt = RectTransform::Of(this)) {
        rt->UiParts().fitter = this;
        LayoutRebuilder::Track(rt);
    }
}

void ContentSizeFitter::OnDestroy()
{
    // Clears the slot only while it still holds this fitter, so another one registered since stays
    // in place.
    if (RectTransform* rt = RectTransform::Of(this); rt && rt->UiParts().fitter == this) {
        rt->UiParts().fitter = nullptr;
        LayoutRebuilder::Track(rt);
    }
}

void ContentSizeFitter::Fit(int axis, FitMode mode)
{
    RectTransform* rt = RectTransform::Of(this);
    // Unconstrained leaves the size on this axis as it is.
    if (!rt || mode == FitMode::Unconstrained) return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(RectAxis(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal()
{
    Fit(0, horizontalFit);
}

void ContentSizeFitter::SetLayoutVertical()
{
    Fit(1, verticalFit);
}

}  // namespace engine
