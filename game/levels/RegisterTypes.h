#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the level play types: level data, mission nodes, parking checks, triggers and rules.
void RegisterLevelTypes(engine::TypeRegistry& registry);

}  // namespace game
