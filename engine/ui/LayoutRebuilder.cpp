/*
 * Keeps a process-wide list of the rectangles that hold a layout group or fitter and runs layout
 * passes over their subtrees. Rebuild reduces the list to the topmost holders under a root, then
 * for each axis calculates sizes bottom-up and applies them top-down. Groups report through Track
 * when they come or go, and a dying rectangle through Untrack.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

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
    // Children go first, so a group adds up sizes its children have already calculated.
    for (Transform* c : rt->Children())
        if (auto* crt = RectTransform::Cast(c)) PostOrder(crt, fn);
    fn(rt);
}

template <class F>
void PreOrder(RectTransform* rt, F fn)
{
    GameObject* go = rt->GetGameObject();
    if (!go->ActiveSelf() || go->IsDestroyed()) return;
    // The parent goes first, because its layout may set the size its children lay themselves out
    // in.
    fn(rt);
    for (Transform* c : rt->Children())
        if (auto* crt = RectTransform::Cast(c)) PreOrder(crt, fn);
}

// Elements holding a layout group or a fitter (process-wide, main thread only).
std::vector<RectTransform*>& Holders()
{
    static std::vector<RectTransform*> holders;
    return holders;
}

bool Holds(const RectTransform* rt)
{
    return rt->UiParts().layoutGroup || rt->UiParts().fitter;
}

// The holders a pass over `root` reaches, each outside the others' subtrees: the path up to the
// root is of active rectangles, and no other holder sits on it.
std::vector<RectTransform*> LayoutRoots(RectTransform* root)
{
    std::vector<RectTransform*> roots;
    for (RectTransform* h : Holders()) {
        bool reached = false, covered = false;
        // Climbs from the holder to the root. If A holds a group and B below it does too, B is
        // covered and only A is returned, since the walk from A visits B anyway.
        for (RectTransform* r = h; r && !covered; r = r->GetParentRect()) {
            GameObject* go = r->GetGameObject();
            if (!go->ActiveSelf() || go->IsDestroyed()) break;
            if (r != h && Holds(r)) covered = true;
            if (r == root) {
                reached = true;
                break;
            }
        }
        if (reached && !covered) roots.push_back(h);
    }
    return roots;
}

}  // namespace

void LayoutRebuilder::Track(RectTransform* element)
{
    if (!element) return;
    std::vector<RectTransform*>& list = Holders();
    auto it = std::find(list.begin(), list.end(), element);
    // Both tests look at the current parts, so repeated calls add no duplicate, and an element
    // that loses its group but keeps a fitter stays listed.
    if (Holds(element) && it == list.end()) list.push_back(element);
    if (!Holds(element) && it != list.end()) list.erase(it);
}

void LayoutRebuilder::Untrack(RectTransform* element)
{
    // Removes without asking Holds, which still answers true for an element destroyed with its
    // parts set.
    std::erase(Holders(), element);
}

bool LayoutRebuilder::HasWork()
{
    return !Holders().empty();
}

void LayoutRebuilder::Rebuild(RectTransform* root)
{
    if (!root || Holders().empty() || !root->GetGameObject()->ActiveInHierarchy()) return;
    const std::vector<RectTransform*> roots = LayoutRoots(root);
    if (roots.empty()) return;
    // Widths are applied before any height is calculated, so heights may depend on the final
    // width.
    for (int axis = 0; axis < 2; ++axis) {
        for (RectTransform* top : roots)
            PostOrder(top, [axis](RectTransform* rt) {
                // Looping over a copy keeps the iterators valid if a calculate call adds or
                // removes providers.
                std::vector<ILayoutElement*> elements = rt->UiParts().layoutElements;
                for (ILayoutElement* e : elements) {
                    if (!e->LayoutActive()) continue;
                    if (axis == 0)
                        e->CalculateLayoutInputHorizontal();
                    else
                        e->CalculateLayoutInputVertical();
                }
            });
        for (RectTransform* top : roots)
            PreOrder(top, [axis](RectTransform* rt) {
                // The fitter runs before the group on the same element, so the group places its
                // children in the fitted size.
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
