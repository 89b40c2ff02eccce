/*
 * Registers the asset type and gives the engine a new PlatformServices, which becomes the current
 * platform as soon as it is constructed.
 */
#include "engine/platform/PlatformRoom.h"

#include "engine/core/Engine.h"
#include "engine/platform/AdSimulationSettings.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

void InstallPlatform(Engine& engine)
{
    engine.Types().Register<AdSimulationSettings>("AdSimulationSettings");
    engine.AddSystem(std::make_unique<PlatformServices>());
}

}  // namespace engine
