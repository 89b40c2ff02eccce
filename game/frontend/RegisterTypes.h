#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the component types of the front end (game/frontend) and installs the mode state's
/// free-ride check in the game-data facade and the back button's level-map step.
void RegisterFrontendTypes(engine::TypeRegistry& registry);

}  // namespace game
