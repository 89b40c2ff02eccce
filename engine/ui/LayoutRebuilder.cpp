#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <class F>
void PostOrder(RectTransform* rt, F fn)
{
    GameObject* go = rt->GetGameObject();
    if (!go->ActiveSelf() || go->IsDestroyed()) return;
    for (Transform* c : rt->Children())
        if (auto* crt = RectTransform::Cast(c)) PostOrder(crt, fn);
    fn(rt);
}

template <class F>
void PreOrder(RectTransform* rt, F fn)
{
    GameObject* go = rt->GetGameObject();
    if (!go->ActiveSelf() || go->IsDestroyed()) return;
    fn(rt);
    for (Transform* c : rt->Children())
        if (auto* crt = RectTransform::Cast(c)) PreOrder(crt, fn);
}

bool HasLayoutWork(RectTransform* rt)
{
    bool any = false;
    PreOrder(rt, [&](RectTransform* r) {
        if (r->UiParts().layoutGroup || r->UiParts().fitter) any = true;
    });
    return any;
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root)
{
    if (!root || !root->GetGameObject()->ActiveInHierarchy() || !HasLayoutWork(root)) return;
    for (int axis = 0; axis < 2; ++axis) {
        PostOrder(root, [axis](RectTransform* rt) {
            std::vector<ILayoutElement*> elements = rt->UiParts().layoutElements;
            for (ILayoutElement* e : elements) {
                if (!e->LayoutActive()) continue;
                if (axis == 0)
                    e->CalculateLayoutInputHorizontal();
                else
                    e->CalculateLayoutInputVertical();
            }
        });
        PreOrder(root, [axis](RectTransform* rt) {
            if (ContentSizeFitter* f = rt->UiParts().fitter; f && f->IsActiveAndEnabled()) {
                if (axis == 0)
                    f->SetLayoutHorizontal();
                else
                    f->SetLayoutVertical();
            }
            if (LayoutGroup* g = rt->UiParts().layoutGroup; g && g->IsActiveAndEnabled()) {
                if (axis == 0)
                    g->SetLayoutHorizontal();
                else
                    g->SetLayoutVertical();
            }
        });
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* element)
{
    if (!element) return;
    RectTransform* top = element;
    while (RectTransform* p = top->GetParentRect()) top = p;
    Rebuild(top);
}

}  // namespace engine
