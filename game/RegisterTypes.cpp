#include "game/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/RegisterTypes.h"

namespace game {

void RegisterTypes(engine::TypeRegistry& registry)
{
    (void)registry;
    RegisterCoreTypes(registry);
}

}  // namespace game
