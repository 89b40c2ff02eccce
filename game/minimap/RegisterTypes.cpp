/*
 * Enters the minimap enum and the three minimap components in the given type registry under text
 * names, each component with Behaviour as its base.
 */
#include "game/minimap/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/minimap/MiniMap.h"
#include "game/minimap/MiniMapKuai.h"
#include "game/minimap/MiniMapPoint.h"

namespace game {

void RegisterMiniMapTypes(engine::TypeRegistry& registry)
{
    registry.RegisterEnum<MiniMapPoint::MiniPointType>("MiniMapPoint.MiniPointType", {{"Player", 0}, {"Other", 1}});
    registry.Register<MiniMap, engine::Behaviour>("MiniMap");
    registry.Register<MiniMapPoint, engine::Behaviour>("MiniMapPoint");
    registry.Register<MiniMapKuai, engine::Behaviour>("MiniMapKuai");
}

}  // namespace game
