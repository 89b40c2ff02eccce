#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the minimap types (game/minimap).
void RegisterMiniMapTypes(engine::TypeRegistry& registry);

}  // namespace game
