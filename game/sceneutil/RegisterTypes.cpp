/*
 * Enters the components of this folder into the registry it is given, each under its class name
 * with engine::Behaviour as base. A new component needs its own line here.
 */
#include "game/sceneutil/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/sceneutil/AutoMove.h"
#include "game/sceneutil/SetGroundPosition.h"
#include "game/sceneutil/SetParent.h"
#include "game/sceneutil/SetTerrain.h"

namespace game {

void RegisterSceneUtilTypes(engine::TypeRegistry& registry)
{
    registry.Register<SetGroundPosition, engine::Behaviour>("SetGroundPosition");
    registry.Register<SetParent, engine::Behaviour>("SetParent");
    registry.Register<AutoMove, engine::Behaviour>("AutoMove");
    registry.Register<SetTerrain, engine::Behaviour>("SetTerrain");
}

}  // namespace game
