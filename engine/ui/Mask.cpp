/*
 * Makes the mask's flag reachable by name and fills its rectangle's mask slot between Awake and
 * OnDestroy.
 */
#include "engine/ui/Mask.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::Reflect(TypeBuilder<Mask>& t)
{
    t.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

void Mask::Awake()
{
    if (RectTransform* rt = RectTransform::Of(this)) rt->UiParts().mask = this;
}

void Mask::OnDestroy()
{
    // A slot since taken by another mask stays untouched.
    if (RectTransform* rt = RectTransform::Of(this); rt && rt->UiParts().mask == this) rt->UiParts().mask = nullptr;
}

}  // namespace engine
