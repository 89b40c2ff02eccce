#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the developer tools with `registry`.
void RegisterToolTypes(engine::TypeRegistry& registry);

}  // namespace game
