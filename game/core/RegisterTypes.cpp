#include "game/core/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/GDEUnlockTypeDataKeys.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/core/TimeFreezer.h"
#include "game/core/TimeManager.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& registry)
{
    registry.Register<Main, engine::Behaviour>("Main");
    registry.Register<TimeManager, engine::Behaviour>("TimeManager");
    registry.Register<TimeFreezer, engine::Behaviour>("TimeFreezer");
    registry.Register<NotificationCenter, engine::Behaviour>("NotificationCenter");
    registry.RegisterEnum<GDEUnlockTypeDataKeys>("GDEUnlockTypeDataKeys", GDEUnlockTypeDataKeysValues());
}

}  // namespace game
