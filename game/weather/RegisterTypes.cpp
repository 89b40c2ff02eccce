/*
 * Enters the weather types in the type registry, each under a string equal to its class name. A
 * new type in this group needs its header and a line here.
 */
#include "game/weather/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/weather/LampCull.h"
#include "game/weather/LightChange.h"
#include "game/weather/Snow.h"
#include "game/weather/SnowChange.h"
#include "game/weather/SnowCtrl.h"
#include "game/weather/WeatherData.h"
#include "game/weather/weatherFollow.h"

namespace game {

void RegisterWeatherTypes(engine::TypeRegistry& registry)
{
    // Registered without a base type, unlike the entries below, which name engine::Behaviour as
    // theirs.
    registry.Register<WeatherData>("WeatherData");
    registry.Register<SnowChange, engine::Behaviour>("SnowChange");
    registry.Register<Snow, engine::Behaviour>("Snow");
    registry.Register<SnowCtrl, engine::Behaviour>("SnowCtrl");
    registry.Register<weatherFollow, engine::Behaviour>("weatherFollow");
    registry.Register<LightChange, engine::Behaviour>("LightChange");
    registry.Register<LampCull, engine::Behaviour>("LampCull");
}

}  // namespace game
