/*
 * Fills the registry with the game's types by calling one registration function per area, all on
 * the registry the caller passes in. The calls run strictly from top to bottom and nothing is kept
 * between them, so the position of a call is the only thing here that expresses a dependency
 * between two areas. A new area needs its include and a call placed below those that register its
 * base types and the enumerations its fields use.
 */
#include "game/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/cameras/RegisterTypes.h"
#include "game/core/RegisterTypes.h"
#include "game/frontend/RegisterTypes.h"
#include "game/levels/RegisterTypes.h"
#include "game/levels/helicopter/RegisterTypes.h"
#include "game/levels/people/RegisterTypes.h"
#include "game/levels/props/RegisterTypes.h"
#include "game/levels/rescue/RegisterTypes.h"
#include "game/levels/scene/RegisterTypes.h"
#include "game/levels/stunts/RegisterTypes.h"
#include "game/minimap/RegisterTypes.h"
#include "game/promotion/RegisterTypes.h"
#include "game/sceneutil/RegisterTypes.h"
#include "game/screenshot/RegisterTypes.h"
#include "game/services/ads/RegisterTypes.h"
#include "game/services/analytics/RegisterTypes.h"
#include "game/tools/RegisterTypes.h"
#include "game/traffic/RegisterTypes.h"
#include "game/ui/RegisterTypes.h"
#include "game/ui/widget/RegisterTypes.h"
#include "game/vehicles/RegisterTypes.h"
#include "game/weather/RegisterTypes.h"

namespace game {

void RegisterTypes(engine::TypeRegistry& registry)
{
    // A base registers before the types built on it, and an enumeration before the fields of its
    // type: the UI's controls before the widgets' tabs, both before the front end's screens.
    RegisterCoreTypes(registry);
    RegisterAnalyticsTypes(registry);
    RegisterServiceTypes(registry);
    RegisterPromotionTypes(registry);
    RegisterTrafficTypes(registry);
    RegisterWeatherTypes(registry);
    RegisterSceneUtilTypes(registry);
    RegisterMiniMapTypes(registry);
    RegisterUiTypes(registry);
    RegisterWidgetTypes(registry);
    RegisterCameraTypes(registry);
    RegisterVehicleTypes(registry);
    RegisterLevelTypes(registry);
    RegisterPeopleTypes(registry);
    RegisterRescueTypes(registry);
    RegisterStuntTypes(registry);
    RegisterScenePresentationTypes(registry);
    RegisterPropTypes(registry);
    RegisterHelicopterTaskTypes(registry);
    // The screens build on both the controls and the widgets, so this call cannot move above
    // either of theirs.
    RegisterFrontendTypes(registry);
    RegisterScreenshotTypes(registry);
    RegisterToolTypes(registry);
}

}  // namespace game
