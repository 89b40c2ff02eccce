#include "game/promotion/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/promotion/MoreGameButton.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotSystemManagers.h"

namespace game {

void RegisterPromotionTypes(engine::TypeRegistry& registry)
{
    registry.Register<PromotSystem::PromotSystemManagers, engine::Behaviour>("PromotSystem.PromotSystemManagers");
    registry.Register<PromotSystem::PromotMoreGamesList, engine::Behaviour>("PromotSystem.PromotMoreGamesList");
    registry.Register<MoreGameButton, engine::Behaviour>("MoreGameButton");
}

}  // namespace game
