#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the camera zones and camera aids.
void RegisterCameraAidTypes(engine::TypeRegistry& registry);

}  // namespace game
