#include "engine/Rooms.h"

#include "engine/anim/AnimRoom.h"
#include "engine/audio/AudioRoom.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRoom.h"
#include "engine/render/RenderRoom.h"
#include "engine/ui/UiRoom.h"
#include "engine/net/NetRoom.h"
#include "engine/physics/PhysicsRoom.h"
#include "engine/platform/PlatformRoom.h"
#include "engine/tween/TweenRoom.h"

// One include and one call per room, in the order the rooms' systems take part in a frame.

namespace engine {

void InstallRooms(Engine& engine)
{
    (void)engine;
    InstallAudio(engine);
    InstallAnim(engine);
    InstallRender(engine);
    InstallNet(engine);
    InstallPlatform(engine);
    InstallTween(engine);
    InstallPhysics(engine);
    InstallInput(engine);
    InstallUi(engine);
}

}  // namespace engine
