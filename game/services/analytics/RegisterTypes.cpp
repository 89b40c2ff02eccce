/*
 * Enters the analytics components in the given type registry under fixed text names, each with
 * engine::Behaviour as its base.
 */
#include "game/services/analytics/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "game/services/analytics/FirebaseSington.h"

namespace game {

void RegisterAnalyticsTypes(engine::TypeRegistry& registry)
{
    registry.Register<AnalyticsEvent, engine::Behaviour>("AnalyticsEvent");
    registry.Register<FirebaseSington, engine::Behaviour>("FirebaseSington");
}

}  // namespace game
