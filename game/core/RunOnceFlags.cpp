/*
 * Keeps a set of claimed names on one object that survives scene changes. The three public calls
 * reach it through Get, which makes the holder on first need.
 */
#include "game/core/RunOnceFlags.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

engine::Ref<RunOnceFlags> RunOnceFlags::holder;

RunOnceFlags* RunOnceFlags::Get(bool create)
{
    // Asking for a holder without `create` never makes one, so IsClaimed leaves no object behind.
    if (RunOnceFlags* live = holder.Get()) return live;
    if (!create || !engine::Engine::Current()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("RunOnceFlags");
    if (!go) return nullptr;
    engine::DontDestroyOnLoad(go);
    holder = go->AddComponent<RunOnceFlags>();
    return holder.Get();
}

bool RunOnceFlags::TryClaim(std::string_view name)
{
    ENGINE_ASSERT(!name.empty(), "a run-once mark needs a name");
    RunOnceFlags* flags = Get(true);
    if (!flags) return false;
    // emplace reports whether the name was new: the first claim of "A" gives true, the second
    // false.
    return flags->claimed.emplace(name).second;
}

void RunOnceFlags::Claim(std::string_view name)
{
    if (RunOnceFlags* flags = Get(true)) flags->claimed.emplace(name);
}

bool RunOnceFlags::IsClaimed(std::string_view name)
{
    RunOnceFlags* flags = Get(false);
    return flags && flags->claimed.count(name) > 0;
}
