#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/scene/Resources.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Developer tool: a named list of templates.
class SceneObjectPrefabList : public engine::Behaviour {
public:
    std::vector<engine::Prefab> prefabs;

    static void Reflect(engine::TypeBuilder<SceneObjectPrefabList>& t);

    /// Drops empty entries, sorts by name and logs each pair of neighbours with equal names.
    void SortPrefabList();
    /// The last template whose name is exactly `name`, or null.
    const engine::Prefab* GetPrefab(std::string_view name) const;
    /// A template's name: the last part of its resource path.
    static std::string_view PrefabName(const engine::Prefab& prefab);
};
