#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the passengers and pedestrians: people, their spots and templates, the bus container,
/// boarding paths and bus stops. After RegisterLevelTypes (the bus stop is a mission node).
void RegisterPeopleTypes(engine::TypeRegistry& registry);

}  // namespace game
