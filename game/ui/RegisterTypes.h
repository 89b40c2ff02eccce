#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the types of the UI framework's own folder (game/ui): the global named tween, the
/// animation components and controls, the dialogs, the anchors, the tip and the drop-down.
void RegisterUiTypes(engine::TypeRegistry& registry);

}  // namespace game
