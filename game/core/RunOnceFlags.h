#pragma once
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

/// Per-run "already tried" marks for singletons that create themselves only once per run. The marks
/// live on a long-lived object of the running engine, so a new run (a new engine) starts with none.
/// An object rather than an engine system: the marks may be first needed inside a system's hook
/// (a tween callback, a platform event), where adding a system is not allowed.
class RunOnceFlags : public engine::Behaviour {
public:
    /// True the first time `name` (not empty) is claimed in this run, false afterwards (and without
    /// an engine).
    static bool TryClaim(std::string_view name);
    /// Marks `name` as claimed without asking.
    static void Claim(std::string_view name);
    /// True when `name` has been claimed in this run.
    static bool IsClaimed(std::string_view name);

    /// The once-per-run accessor of a long-lived singleton T kept in `instance`: the live one if any
    /// (renamed to `name` when `renameFound`), else, on the first attempt of the run only, one made
    /// from the template `name` or as a bare object `name` carrying T.
    template <class T>
    static T* FindOrCreateOnce(engine::Ref<T>& instance, const char* name, bool renameFound = false)
    {
        ENGINE_ASSERT(name && *name, "a once-per-run singleton needs its object name");
        if (!instance) {
            if (T* found = engine::FindObjectOfType<T>()) {
                Claim(name);
                instance = found;
                if (renameFound) found->GetGameObject()->SetName(name);
            }
        }
        if (!instance && TryClaim(name)) {
            engine::GameObject* go = nullptr;
            if (engine::Resources::Exists(name)) go = engine::Resources::Instantiate(name);
            if (!go) {
                go = engine::GameObject::Create(name);
                go->AddComponent<T>();
            }
            go->SetName(name);
            if (T* made = go->GetComponent<T>())
                if (!made->IsDestroyed() && !instance) instance = made;
        }
        return instance.Get();
    }

private:
    static RunOnceFlags* Get(bool create);
    std::set<std::string, std::less<>> claimed;
    static engine::Ref<RunOnceFlags> holder;
};
