#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the component types of the ads facade and the rate-me handler (game/services/ads).
void RegisterServiceTypes(engine::TypeRegistry& registry);

}  // namespace game
