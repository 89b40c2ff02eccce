/*
 * Registers both rescue nodes with MissionNode as their base type, each under a string equal to
 * its class name.
 */
#include "game/levels/rescue/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/rescue/ParkHelpNode1.h"
#include "game/levels/rescue/PlaneHelpNode2.h"

namespace game {

void RegisterRescueTypes(engine::TypeRegistry& registry)
{
    registry.Register<ParkHelpNode1, MissionNode>("ParkHelpNode1");
    registry.Register<PlaneHelpNode2, MissionNode>("PlaneHelpNode2");
}

}  // namespace game
