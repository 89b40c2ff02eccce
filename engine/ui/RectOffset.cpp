/*
 * Registers the four integer padding sides with the type registry, each under its own name.
 */
#include "engine/ui/RectOffset.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void RectOffset::Reflect(TypeBuilder<RectOffset>& t)
{
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

}  // namespace engine
