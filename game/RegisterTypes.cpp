#include "game/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/cameras/RegisterTypes.h"
#include "game/core/CoreServiceTypes.h"
#include "game/core/RegisterTypes.h"
#include "game/core/SceneFlowTypes.h"
#include "game/frontend/RegisterTypes.h"
#include "game/promotion/RegisterTypes.h"
#include "game/traffic/RegisterTypes.h"
#include "game/weather/RegisterTypes.h"
#include "game/sceneutil/RegisterTypes.h"
#include "game/minimap/RegisterTypes.h"
#include "game/services/ads/RegisterTypes.h"
#include "game/ui/RegisterControlTypes.h"
#include "game/ui/RegisterTypes.h"
#include "game/ui/widget/RegisterTypes.h"
#include "game/vehicles/RegisterTypes.h"

namespace game {

void RegisterTypes(engine::TypeRegistry& registry)
{
    (void)registry;
    RegisterCoreTypes(registry);
    RegisterSceneFlowTypes(registry);
    RegisterServiceTypes(registry);
    RegisterPromotionTypes(registry);
    RegisterTrafficTypes(registry);
    RegisterWeatherTypes(registry);
    RegisterSceneUtilTypes(registry);
    RegisterMiniMapTypes(registry);
    RegisterFrontendTypes(registry);
    RegisterCoreServiceTypes(registry);
    RegisterUiTypes(registry);
    RegisterControlTypes(registry);
    RegisterWidgetTypes(registry);
    RegisterCameraTypes(registry);
    RegisterVehicleTypes(registry);
}

}  // namespace game
