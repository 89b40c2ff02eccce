#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the component types and enumerations of the UI framework (game/ui, game/ui/widget).
void RegisterUiTypes(engine::TypeRegistry& registry);

}  // namespace game
