#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {
/// Registers the follow camera and its presets.
void RegisterCameraTypes(engine::TypeRegistry& registry);
}  // namespace game
