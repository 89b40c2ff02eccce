/*
 * Makes the padding reachable by name and fills its rectangle's rectMask slot between Awake and
 * OnDestroy.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Reflect(TypeBuilder<RectMask2D>& t)
{
    t.Field("padding", &RectMask2D::padding);
}

void RectMask2D::Awake()
{
    if (RectTransform* rt = RectTransform::Of(this)) rt->UiParts().rectMask = this;
}

void RectMask2D::OnDestroy()
{
    // A slot since taken by another component stays untouched.
    if (RectTransform* rt = RectTransform::Of(this); rt && rt->UiParts().rectMask == this)
        rt->UiParts().rectMask = nullptr;
}

}  // namespace engine
