/*
 * Publishes a node entry's fields to the engine's reflection under text names equal to the member
 * names, so a renamed member needs its text here looked at too.
 */
#include "game/levels/EasyPrefabNodeData.h"

#include "engine/core/TypeBuilder.h"

void EasyPrefabNodeData::Reflect(engine::TypeBuilder<EasyPrefabNodeData>& t)
{
    t.Field("name", &EasyPrefabNodeData::name)
        .Field("position", &EasyPrefabNodeData::position)
        .Field("angle", &EasyPrefabNodeData::angle)
        .Field("scale", &EasyPrefabNodeData::scale)
        .Field("depth", &EasyPrefabNodeData::depth)
        .Field("prefab", &EasyPrefabNodeData::prefab)
        .Field("exData", &EasyPrefabNodeData::exData)
        .Field("isFirsrOfChild", &EasyPrefabNodeData::isFirsrOfChild);
}
