#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the component types of the ads facade, the rate-me handler and the analytics events.
void RegisterServiceTypes(engine::TypeRegistry& registry);

}  // namespace game
