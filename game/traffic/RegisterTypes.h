#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the traffic types (game/traffic).
void RegisterTrafficTypes(engine::TypeRegistry& registry);

}  // namespace game
