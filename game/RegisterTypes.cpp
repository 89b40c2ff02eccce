#include "game/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterTypes(engine::TypeRegistry& registry)
{
    (void)registry;
}

}  // namespace game
