/*
 * Makes a component's layout overrides reachable by name and lists the component among its
 * rectangle's layout providers from Awake until OnDestroy. An object without a RectTransform is
 * never listed.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t)
{
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

void LayoutElement::Awake()
{
    if (RectTransform* rt = RectTransform::Of(this)) rt->UiParts().layoutElements.push_back(this);
}

void LayoutElement::OnDestroy()
{
    // The list holds ILayoutElement pointers, so the cast picks that base subobject and compares
    // with what Awake stored.
    if (RectTransform* rt = RectTransform::Of(this))
        std::erase(rt->UiParts().layoutElements, static_cast<ILayoutElement*>(this));
}

}  // namespace engine
