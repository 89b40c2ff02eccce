#include "game/promotion/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/BackKeyServices.h"
#include "game/promotion/MoreGameButton.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotSystemManagers.h"

namespace game {

void RegisterPromotionTypes(engine::TypeRegistry& registry)
{
    registry.Register<PromotSystem::PromotSystemManagers, engine::Behaviour>("PromotSystem.PromotSystemManagers");
    registry.Register<PromotSystem::PromotMoreGamesList, engine::Behaviour>("PromotSystem.PromotMoreGamesList");
    registry.Register<MoreGameButton, engine::Behaviour>("MoreGameButton");

    BackKeyServices::moreGamesWindowShowing = []() {
        PromotSystem::PromotSystemManagers* manager = PromotSystem::PromotSystemManagers::Existing();
        return manager && manager->InShowingPromotMoregames();
    };
    BackKeyServices::moreGamesListShowing = []() {
        PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Existing();
        return list && list->InShowingPromotMoregameList();
    };
    BackKeyServices::openMoreGames = [](bool publisherPage, MoreGameDialogType type, const std::string& keyword) {
        MoreGameButton::OpenMoreGames(publisherPage, type, keyword);
    };
}

}  // namespace game
