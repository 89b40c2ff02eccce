#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
}  // namespace engine
class SceneObjectPrefabList;

/// Developer tool: settings for replacing scene objects by templates, and the placement copy it uses.
class SceneObjectPrefabReplace : public engine::Behaviour {
public:
    engine::Prefab targetPrefab;
    engine::Ref<SceneObjectPrefabList> prefabList;
    bool usePrefabName = false;
    bool ignoreLocalScale = false;

    static void Reflect(engine::TypeBuilder<SceneObjectPrefabReplace>& t);

    /// Gives target the source's name (unless usePrefabName), parent, sibling index, layout or local
    /// position, local rotation and local scale (its own kept with ignoreLocalScale).
    static void CopyTransformInfo(engine::GameObject* source, engine::GameObject* target, bool usePrefabName,
                                  bool ignoreLocalScale);
};
