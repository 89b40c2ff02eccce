/*
 * Makes the helicopter tasks and the area trigger known to the type registry, each under its class
 * name and together with its base type.
 */
#include "game/levels/helicopter/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/helicopter/AreaTrigger.h"
#include "game/levels/helicopter/HelicopterTask.h"
#include "game/levels/helicopter/Task_LadderNode.h"
#include "game/levels/helicopter/Task_Land.h"
#include "game/levels/helicopter/Task_MoveObjs.h"
#include "game/levels/helicopter/Task_PutOutFire.h"
#include "game/levels/helicopter/Task_ThrowGoods.h"

namespace game {

void RegisterHelicopterTaskTypes(engine::TypeRegistry& registry)
{
    // Registered ahead of the five tasks below that name it as their base.
    registry.Register<HelicopterTask, MissionNode>("HelicopterTask");
    registry.Register<Task_Land, HelicopterTask>("Task_Land");
    registry.Register<Task_MoveObjs, HelicopterTask>("Task_MoveObjs");
    registry.Register<Task_PutOutFire, HelicopterTask>("Task_PutOutFire");
    registry.Register<Task_LadderNode, HelicopterTask>("Task_LadderNode");
    registry.Register<Task_ThrowGoods, HelicopterTask>("Task_ThrowGoods");
    // Not a mission node, so its base is Behaviour and not HelicopterTask.
    registry.Register<AreaTrigger, engine::Behaviour>("AreaTrigger");
}

}  // namespace game
