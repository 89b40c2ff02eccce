#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {
/// The rescue help nodes (after the level types: they derive from MissionNode).
void RegisterRescueTypes(engine::TypeRegistry& registry);
}  // namespace game
