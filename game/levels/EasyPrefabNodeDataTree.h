#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"
#include "game/levels/EasyPrefabsStringData.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// The tree form of a captured level, used only while capturing.
struct EasyPrefabNodeDataTree {
    static void Reflect(engine::TypeBuilder<EasyPrefabNodeDataTree>& t);

    std::string name;
    engine::Vector3 position;
    engine::Vector3 angle;
    engine::Vector3 scale = engine::Vector3::One();
    engine::Prefab prefab;
    std::vector<EasyPrefabsStringData> exData;
    std::vector<EasyPrefabNodeDataTree> list;
};
