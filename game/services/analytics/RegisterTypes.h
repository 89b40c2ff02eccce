#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the component types of the analytics events (game/services/analytics).
void RegisterAnalyticsTypes(engine::TypeRegistry& registry);

}  // namespace game
