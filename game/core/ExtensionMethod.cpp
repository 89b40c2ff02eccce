/*
 * Tells whether one transform is another or lies below it, by climbing the parent links from the
 * lower one.
 */
#include "game/core/ExtensionMethod.h"

#include "engine/core/Transform.h"

namespace ExtensityMethodLibrary {

bool ExtensionMethod::HasChildNode(const engine::Transform* root, const engine::Transform* child)
{
    if (!root || !child) return false;
    for (const engine::Transform* t = child; t; t = t->GetParent())
        if (t == root) return true;
    return false;
}

}  // namespace ExtensityMethodLibrary
