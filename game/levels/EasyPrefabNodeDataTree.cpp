/*
 * Publishes a captured tree node's own values by text name; the nested `list` of children is not
 * among them, so reflection sees one node without its subtree.
 */
#include "game/levels/EasyPrefabNodeDataTree.h"

#include "engine/core/TypeBuilder.h"

void EasyPrefabNodeDataTree::Reflect(engine::TypeBuilder<EasyPrefabNodeDataTree>& t)
{
    t.Field("name", &EasyPrefabNodeDataTree::name)
        .Field("position", &EasyPrefabNodeDataTree::position)
        .Field("angle", &EasyPrefabNodeDataTree::angle)
        .Field("scale", &EasyPrefabNodeDataTree::scale)
        .Field("prefab", &EasyPrefabNodeDataTree::prefab)
        .Field("exData", &EasyPrefabNodeDataTree::exData);
}
