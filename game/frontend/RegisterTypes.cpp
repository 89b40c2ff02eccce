#include "game/frontend/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/OilAdder.h"
#include "game/services/ads/SDKComponent.h"

namespace game {

void RegisterFrontendTypes(engine::TypeRegistry& registry)
{
    registry.Register<ModeInfo, engine::Behaviour>("ModeInfo");
    registry.Register<OilAdder, SDKComponent>("OilAdder");
    ModeInfo::InstallFreeRideCheck();
}

}  // namespace game
