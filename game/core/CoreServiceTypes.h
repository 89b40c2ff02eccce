#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the sound, back-key, screen-sleep and scene-switcher component types of the core services.
void RegisterCoreServiceTypes(engine::TypeRegistry& registry);

}  // namespace game
