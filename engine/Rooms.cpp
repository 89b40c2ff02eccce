#include "engine/Rooms.h"

#include "engine/anim/AnimRoom.h"
#include "engine/audio/AudioRoom.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRoom.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/net/NetRoom.h"
#include "engine/physics/CarController.h"
#include "engine/physics/PhysicsRoom.h"
#include "engine/platform/PlatformRoom.h"
#include "engine/render/RenderRoom.h"
#include "engine/tween/TweenRoom.h"
#include "engine/ui/UiRoom.h"

// One call per room, in the order the rooms' systems take part in a frame.

namespace engine {

void InstallRooms(Engine& engine)
{
    InstallAudio(engine);
    InstallAnim(engine);
    InstallRender(engine);
    InstallNet(engine);
    InstallPlatform(engine);
    InstallTween(engine);
    InstallPhysics(engine);
    InstallInput(engine);
    InstallUi(engine);

    // The car drives from the on-screen controls' registry; physics may not see input, this file sees both.
    CarController::SetAxisReader([](std::string_view axis) {
        VirtualAxisRegistry* r = VirtualAxisRegistry::Main();
        if (!r) return 0.0f;
        if (r->AxisExists(axis)) return r->GetAxis(axis);
        return r->GetButton(axis) ? 1.0f : 0.0f;
    });
}

}  // namespace engine
