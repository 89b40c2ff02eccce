/*
 * Manages templates by the last part of their resource path. SortPrefabList is the clean-up step
 * and reports name clashes, while GetPrefab scans the whole list and so works unsorted too. Both
 * take names from PrefabName.
 */
#include "game/tools/SceneObjectPrefabList.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/ExtensityMethod.h"

void SceneObjectPrefabList::Reflect(engine::TypeBuilder<SceneObjectPrefabList>& t)
{
    t.Field("prefabs", &SceneObjectPrefabList::prefabs)
        .Method("SortPrefabList", &SceneObjectPrefabList::SortPrefabList);
}

// For "ui/Button" the slash is at 2, so the result starts at 3: "Button". The view points into
// prefab.path and must not outlive it.
std::string_view SceneObjectPrefabList::PrefabName(const engine::Prefab& prefab)
{
    std::string_view path = prefab.path;
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void SceneObjectPrefabList::SortPrefabList()
{
    std::erase_if(prefabs, [](const engine::Prefab& p) { return p.IsEmpty(); });
    std::stable_sort(prefabs.begin(), prefabs.end(), [](const engine::Prefab& a, const engine::Prefab& b) {
        return ExtensityMethodLibrary::ExtensityMethod::CompareNames(PrefabName(a), PrefabName(b)) < 0;
    });
    // Compares neighbours only, so it relies on the sort above.
    for (size_t i = 1; i < prefabs.size(); ++i)
        if (PrefabName(prefabs[i - 1]) == PrefabName(prefabs[i]))
            engine::Log::Error(GetGameObject()->GetName() + "Error name Conflict with element index " +
                                   std::to_string(i - 1) + " and " + std::to_string(i),
                               GetGameObject());
}

const engine::Prefab* SceneObjectPrefabList::GetPrefab(std::string_view name) const
{
    const engine::Prefab* found = nullptr;
    for (const engine::Prefab& p : prefabs)
        if (!p.IsEmpty() && PrefabName(p) == name) found = &p;
    // Points into prefabs, so sorting or resizing the list invalidates it.
    return found;
}
