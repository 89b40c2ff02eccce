#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the task props: fires and the fire-level controller, ladder, hook, loads and small props.
void RegisterPropTypes(engine::TypeRegistry& registry);

}  // namespace game
