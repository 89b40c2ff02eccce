#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ChangeStamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Ref.h"

namespace engine {

/// Delivery of UI events to the handler interfaces of components (see EventHandlers.h). Only
/// handlers on behaviours that are enabled on active objects receive events; a handler that throws
/// is logged and the others still run.
class ExecuteEvents {
public:
    /// Calls `fn` on every handler of type H on `target`; true when at least one was there.
    template <class H, class P, class D>
    static bool Execute(GameObject* target, D& data, void (H::*fn)(P&))
    {
        if (!target || !target->ActiveInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (Component* c : target->GetAllComponents())
            if (dynamic_cast<H*>(c) && Receives(c)) handlers.emplace_back(c);
        for (auto& ref : handlers) {
            Component* c = ref.Get();
            if (!c || !Receives(c)) continue;
            CallGuarded([&] { return HandlerFailed(c); }, [&] { (dynamic_cast<H*>(c)->*fn)(data); }, c,
                        ": unknown exception");
        }
        return !handlers.empty();
    }

    /// The handlers of type H on `target` that Execute would call now, in its order.
    template <class H>
    static void CollectHandlers(GameObject* target, std::vector<Ref<Component>>& out)
    {
        out.clear();
        if (!target || !target->ActiveInHierarchy()) return;
        for (Component* c : target->GetAllComponents())
            if (dynamic_cast<H*>(c) && Receives(c)) out.emplace_back(c);
    }
    /// Execute's calls over `handlers` collected by CollectHandlers. While the change stamp is
    /// still `collectedAt` (no component, enabled flag or activity changed) each one still receives.
    template <class H, class P, class D>
    static void ExecuteCollected(const std::vector<Ref<Component>>& handlers, uint64_t collectedAt, D& data,
                                 void (H::*fn)(P&))
    {
        for (const auto& ref : handlers) {
            Component* c = ref.Get();
            if (!c || (ChangeStamp::Now() != collectedAt && !Receives(c))) continue;
            CallGuarded([&] { return HandlerFailed(c); }, [&] { (dynamic_cast<H*>(c)->*fn)(data); }, c,
                        ": unknown exception");
        }
    }

    /// The first object from `root` upwards with a handler of type H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root)
    {
        for (GameObject* go = root; go;) {
            if (CanHandle<H>(go)) return go;
            Transform* p = go->GetTransform()->GetParent();
            go = p ? p->GetGameObject() : nullptr;
        }
        return nullptr;
    }

    /// Executes on the first object from `root` upwards that handles H; returns that object or null.
    template <class H, class P, class D>
    static GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(P&))
    {
        GameObject* go = GetEventHandler<H>(root);
        if (go) Execute(go, data, fn);
        return go;
    }

    /// True when `go` has an enabled handler of type H.
    template <class H>
    static bool CanHandle(GameObject* go)
    {
        if (!go || !go->ActiveInHierarchy()) return false;
        for (Component* c : go->GetAllComponents())
            if (dynamic_cast<H*>(c) && Receives(c)) return true;
        return false;
    }

private:
    static bool Receives(Component* c)
    {
        auto* b = dynamic_cast<Behaviour*>(c);
        return !b || b->IsActiveAndEnabled();
    }
    /// What a handler's failure is logged as.
    static std::string HandlerFailed(Component* handler);
};

}  // namespace engine
