#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {
/// The stunt detector, the stunt props and the stunt picture and pop-ups.
void RegisterStuntTypes(engine::TypeRegistry& registry);
}  // namespace game
