#include "game/levels/helicopter/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/helicopter/HelicopterTask.h"
#include "game/levels/helicopter/Task_Land.h"
#include "game/levels/helicopter/Task_MoveObjs.h"
#include "game/levels/helicopter/Task_PutOutFire.h"

namespace game {

void RegisterHelicopterTaskTypes(engine::TypeRegistry& registry)
{
    registry.Register<HelicopterTask, MissionNode>("HelicopterTask");
    registry.Register<Task_Land, HelicopterTask>("Task_Land");
    registry.Register<Task_MoveObjs, HelicopterTask>("Task_MoveObjs");
    registry.Register<Task_PutOutFire, HelicopterTask>("Task_PutOutFire");
}

}  // namespace game
