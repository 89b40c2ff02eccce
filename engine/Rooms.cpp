#include "engine/Rooms.h"

#include <filesystem>
#include <string>

#include "engine/PhysicsSettingsFile.h"
#include "engine/anim/AnimRoom.h"
#include "engine/audio/AudioRoom.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRoom.h"
#include "engine/net/NetRoom.h"
#include "engine/physics/PhysicsRoom.h"
#include "engine/platform/PlatformRoom.h"
#include "engine/render/RenderRoom.h"
#include "engine/tween/TweenRoom.h"
#include "engine/ui/UiRoom.h"
#include "engine/vehicles/VehiclesRoom.h"

// One call per room, in the order the rooms' systems take part in a frame.

namespace engine {

namespace {

/// The physics settings of the content folder's physics.json; the defaults when there is none or it
/// cannot be used (the reader logs why).
PhysicsSettings ContentPhysicsSettings()
{
    std::string content = Application::DataPath();
    if (content.empty()) return {};
    std::error_code ec;
    std::string path = content + "/physics.json";
    if (!std::filesystem::exists(path, ec)) return {};
    Result<PhysicsSettings> read = ReadPhysicsSettings(path);
    if (!read) {
        Log::Warning("Physics runs on its default settings; " + path + " was not used.");
        return {};
    }
    return read.value();
}

}  // namespace

void InstallRooms(Engine& engine)
{
    InstallAudio(engine);
    InstallAnim(engine);
    InstallRender(engine);
    InstallNet(engine);
    InstallPlatform(engine);
    InstallTween(engine);
    InstallPhysics(engine, ContentPhysicsSettings());
    InstallInput(engine);
    InstallVehicles(engine);
    InstallUi(engine);
}

}  // namespace engine
