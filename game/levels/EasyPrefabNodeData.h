/*
 * Describes a tree as a flat list: an entry's depth, read with its place in the list, tells where
 * it hangs.
 */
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

/// One entry of a level's flat, pre-order node list.
struct EasyPrefabNodeData {
    static void Reflect(engine::TypeBuilder<EasyPrefabNodeData>& t);

    std::string name;
    engine::Vector3 position;
    engine::Vector3 angle;
    // Starting from one keeps an entry with no scale set at normal size.
    engine::Vector3 scale = engine::Vector3::One();
    int depth = 0;
    engine::Prefab prefab;
    std::vector<EasyPrefabsStringData> exData;
    bool isFirsrOfChild = false;
};
