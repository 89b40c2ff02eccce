#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the component types of the cross-promotion (game/promotion).
void RegisterPromotionTypes(engine::TypeRegistry& registry);

}  // namespace game
