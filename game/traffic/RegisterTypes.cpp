/*
 * Makes the traffic components and one enumeration known to the type registry, each under the name
 * it is looked up by. A component is registered with engine::Behaviour as its base.
 */
#include "game/traffic/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/traffic/AICar.h"
#include "game/traffic/CreatCarTrigger.h"
#include "game/traffic/EasyTrafficSystem.h"
#include "game/traffic/NpcCar.h"
#include "game/traffic/RoadPoint.h"
#include "game/traffic/TrafficPointInfo.h"

namespace game {

void RegisterTrafficTypes(engine::TypeRegistry& registry)
{
    // The pairs repeat NpcCarState from NpcCar.h by hand (run 0, hit 1, pause 2), so a state added
    // or renumbered there has to be changed here too.
    registry.RegisterEnum<NpcCar::NpcCarState>("NpcCar.NpcCarState", {{"run", 0}, {"hit", 1}, {"pause", 2}});
    registry.Register<EasyTrafficSystem, engine::Behaviour>("EasyTrafficSystem");
    registry.Register<CreatCarTrigger, engine::Behaviour>("CreatCarTrigger");
    registry.Register<NpcCar, engine::Behaviour>("NpcCar");
    registry.Register<TrafficPointInfo, engine::Behaviour>("TrafficPointInfo");
    registry.Register<RoadPoint, engine::Behaviour>("RoadPoint");
    registry.Register<AICar, engine::Behaviour>("AICar");
}

}  // namespace game
