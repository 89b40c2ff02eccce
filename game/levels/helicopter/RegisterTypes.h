#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the helicopter work tasks.
void RegisterHelicopterTaskTypes(engine::TypeRegistry& registry);

}  // namespace game
