/*
 * Enters the people components in the type registry, each under a string name and with its direct
 * base class.
 */
#include "game/levels/people/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/MissionNode.h"
#include "game/levels/people/BusContainer.h"
#include "game/levels/people/BusParkMission.h"
#include "game/levels/people/BusRoadInfo.h"
#include "game/levels/people/BusStopNode.h"
#include "game/levels/people/DancePeople.h"
#include "game/levels/people/PeoplePositions.h"
#include "game/levels/people/PeoplePrefabLoader.h"
#include "game/levels/people/PersonPose.h"

namespace game {

void RegisterPeopleTypes(engine::TypeRegistry& registry)
{
    // The compiler does not check these strings against the classes, so a misspelt one would
    // simply register the type under another name.
    registry.Register<DancePeople, engine::Behaviour>("DancePeople");
    registry.Register<PeoplePositions, engine::Behaviour>("PeoplePositions");
    registry.Register<PeoplePrefabLoader, engine::Behaviour>("PeoplePrefabLoader");
    registry.Register<BusContainer, engine::Behaviour>("BusContainer");
    registry.Register<BusRoadInfo, engine::Behaviour>("BusRoadInfo");
    registry.Register<BusParkMission, engine::Behaviour>("BusParkMission");
    // The one entry here whose base is not engine::Behaviour; it relies on MissionNode being
    // registered earlier.
    registry.Register<BusStopNode, MissionNode>("BusStopNode");
    registry.Register<PersonPose, engine::Behaviour>("PersonPose");
}

}  // namespace game
