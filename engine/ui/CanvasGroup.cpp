/*
 * Answers whether an object may be interacted with, whether the pointer can hit it and how opaque
 * it is, from the groups on it and above it. Awake puts each group into its RectTransform's
 * UiParts, and WalkGroups reads it there, so a group without a RectTransform has no effect.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t)
{
    // A property, so that writes by name go through the clamp in SetAlpha.
    t.Property("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float value)
{
    alpha = Mathf::Clamp01(value);
}

void CanvasGroup::Awake()
{
    if (RectTransform* rt = RectTransform::Of(this)) rt->UiParts().group = this;
}

void CanvasGroup::OnDestroy()
{
    if (RectTransform* rt = RectTransform::Of(this); rt && rt->UiParts().group == this) rt->UiParts().group = nullptr;
}

namespace {
// Walks the enabled groups from `object` up; `visit` returns false to stop.
template <class F>
void WalkGroups(const GameObject* object, F visit)
{
    // A null object visits no group, so it is allowed everything and has alpha 1.
    if (!object) return;
    for (Transform* t = object->GetTransform(); t; t = t->GetParent()) {
        CanvasGroup* g = nullptr;
        if (auto* rt = RectTransform::Cast(t)) g = rt->UiParts().group;
        // A disabled group is passed over completely, its ignoreParentGroups included.
        if (!g || !g->IsActiveAndEnabled()) continue;
        if (!visit(*g)) return;
        // Checked after the visit: the group that ignores its parents still counts itself.
        if (g->ignoreParentGroups) return;
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* object)
{
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        if (!g.interactable) ok = false;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object)
{
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts) ok = false;
        return ok;
    });
    return ok;
}

float CanvasGroup::CombinedAlpha(const GameObject* object)
{
    float a = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

}  // namespace engine
