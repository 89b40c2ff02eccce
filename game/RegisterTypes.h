#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers every type of the game with the engine's registry, folder by folder.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game
