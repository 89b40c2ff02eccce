/*
 * Start keeps one object per name alive across scenes by means of a static list that all instances
 * share, while sas removes tree objects on request.
 */
#include "game/core/Dontde.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void Dontde::Reflect(engine::TypeBuilder<Dontde>& t)
{
    t.Method("sas", &Dontde::sas);
}

void Dontde::Start()
{
    // Emptied references must go first, because the search below dereferences each entry without
    // testing it.
    std::erase_if(kept_, [](const engine::Ref<Dontde>& d) { return d.IsEmpty(); });
    engine::GameObject* self = GetGameObject();
    bool alreadyKept = std::any_of(kept_.begin(), kept_.end(), [self](const engine::Ref<Dontde>& d) {
        return d->GetGameObject() != self && d->GetGameObject()->Name() == self->Name();
    });
    if (alreadyKept) {
        engine::Destroy(self);
        return;
    }
    kept_.emplace_back(this);
    engine::DontDestroyOnLoad(self);
}

void Dontde::sas()
{
    engine::Engine* eng = engine::Engine::Current();
    if (!eng) return;
    std::vector<engine::Ref<engine::GameObject>> trees;
    for (engine::GameObject* go : eng->AllObjects(false))
        if (go->Name() == "Tree") trees.emplace_back(go);
    // Destroying one tree may take a nested one with it, so each reference is tested before use.
    for (const auto& tree : trees)
        if (tree) engine::Destroy(tree.Get());
}
