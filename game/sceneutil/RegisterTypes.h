#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the scene utility components (game/sceneutil).
void RegisterSceneUtilTypes(engine::TypeRegistry& registry);

}  // namespace game
