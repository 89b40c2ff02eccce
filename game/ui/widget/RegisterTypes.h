#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the widget stack, its buttons, the dialogs, the anchors, the tip and the drop-down
/// (game/ui/widget and their neighbours in game/ui). Runs after RegisterUiTypes and
/// RegisterControlTypes: widgets refer to the widget tween, tabs to their ThreeStateButton.
void RegisterWidgetTypes(engine::TypeRegistry& registry);

}  // namespace game
