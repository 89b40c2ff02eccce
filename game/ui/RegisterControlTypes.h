#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the UI framework's animation components, number and text animations, scroll adjusters,
/// state buttons, page dots and small controls with their fields. Runs after RegisterUiTypes (a field
/// referring to the global UITween takes its declared type from that registration).
void RegisterControlTypes(engine::TypeRegistry& registry);

}  // namespace game
