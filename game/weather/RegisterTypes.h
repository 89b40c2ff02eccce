#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the weather and light effects (game/weather).
void RegisterWeatherTypes(engine::TypeRegistry& registry);

}  // namespace game
