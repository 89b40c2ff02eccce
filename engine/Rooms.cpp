#include "engine/Rooms.h"

#include "engine/core/Engine.h"
#include "engine/net/NetRoom.h"

// One include and one call per room, in the order the rooms' systems take part in a frame.

namespace engine {

void InstallRooms(Engine& engine)
{
    (void)engine;
    InstallNet(engine);
}

}  // namespace engine
