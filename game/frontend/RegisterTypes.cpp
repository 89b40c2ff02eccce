#include "game/frontend/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/frontend/CoinItem.h"
#include "game/frontend/DailyBonusControl.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/OilAdder.h"
#include "game/frontend/OneDayItem.h"
#include "game/frontend/PPAdder.h"
#include "game/services/ads/SDKComponent.h"

namespace game {

void RegisterFrontendTypes(engine::TypeRegistry& registry)
{
    registry.Register<ModeInfo, engine::Behaviour>("ModeInfo");
    registry.Register<OilAdder, SDKComponent>("OilAdder");
    registry.Register<PPAdder, SDKComponent>("PPAdder");
    registry.Register<OneDayItem, engine::Behaviour>("OneDayItem");
    registry.Register<CoinItem, OneDayItem>("CoinItem");
    registry.Register<DailyBonusControl, SDKComponent>("DailyBonusControl");
    ModeInfo::InstallFreeRideCheck();
}

}  // namespace game
