#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the component types and enumerations of the core services (game/core).
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace game
