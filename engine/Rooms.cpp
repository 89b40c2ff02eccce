#include "engine/Rooms.h"

#include "engine/core/Engine.h"

// One include and one call per room, in the order the rooms' systems take part in a frame.

namespace engine {

void InstallRooms(Engine& engine)
{
    (void)engine;
}

}  // namespace engine
