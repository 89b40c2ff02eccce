#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the widget tween, the widget stack and its buttons (game/ui/widget). Runs after
/// RegisterUiTypes: tabs refer to their ThreeStateButton.
void RegisterWidgetTypes(engine::TypeRegistry& registry);

}  // namespace game
