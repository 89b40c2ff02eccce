#include "game/promotion/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/promotion/MoreGameButton.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotRecords.h"
#include "game/promotion/PromotSystemManagers.h"

namespace game {

void RegisterPromotionTypes(engine::TypeRegistry& registry)
{
    registry.Register<PromotSystem::PromotSystemManagers, engine::Behaviour>("PromotSystem.PromotSystemManagers");
    registry.Register<PromotSystem::PromotStatisticsHost, engine::Behaviour>("PromotSystem.PromotStatisticsHost");
    registry.Register<PromotSystem::PromotMoreGamesList::ResourceReadyConfig>(
        "PromotSystem.PromotMoreGamesList.ResourceReadyConfig");
    registry.Register<PromotSystem::PromotMoreGamesList, engine::Behaviour>("PromotSystem.PromotMoreGamesList");
    registry.Register<MoreGameButton, engine::Behaviour>("MoreGameButton");

    // The service's wire records; nested records before the records that hold them.
    using namespace PromotSystem;
    registry.Register<PromotRequestBodyGameKey>("PromotSystem.PromotRequestBodyGameKey");
    registry.Register<PromotRequestBodyResourceType, PromotRequestBodyGameKey>(
        "PromotSystem.PromotRequestBodyResourceType");
    registry.Register<PromotRequestBodyResourceTypeAndPage, PromotRequestBodyResourceType>(
        "PromotSystem.PromotRequestBodyResourceTypeAndPage");
    registry.Register<PromotRequestBodyGameResource>("PromotSystem.PromotRequestBodyGameResource");
    registry.Register<PromotRequestBodyGameResourceList>("PromotSystem.PromotRequestBodyGameResourceList");
    registry.Register<PromotEventBodyClientDevice, PromotRequestBodyGameKey>(
        "PromotSystem.PromotEventBodyClientDevice");
    registry.Register<PromotEventBodyPromotIDs>("PromotSystem.PromotEventBodyPromotIDs");
    registry.Register<PromotEventBodyDeviceAndPromotIds>("PromotSystem.PromotEventBodyDeviceAndPromotIds");
    registry.Register<PromotRequestBodyExample>("PromotSystem.PromotRequestBodyExample");
    registry.Register<PromotResponseBodyResourceInfo>("PromotSystem.PromotResponseBodyResourceInfo");
    registry.Register<PromotResponseBodyGameInfo>("PromotSystem.PromotResponseBodyGameInfo");
    registry.Register<PromotResponseBodyGameInfoAndResource, PromotResponseBodyGameInfo>(
        "PromotSystem.PromotResponseBodyGameInfoAndResource");
    registry.Register<PromotResponseBodyMessage>("PromotSystem.PromotResponseBodyMessage");
    registry.Register<PromotResponseBodyPromotFlag, PromotResponseBodyMessage>(
        "PromotSystem.PromotResponseBodyPromotFlag");
    registry.Register<PromotResponseBodyOnPromotGames, PromotResponseBodyMessage>(
        "PromotSystem.PromotResponseBodyOnPromotGames");
    registry.Register<PromotResponseBodyUnPromotGames, PromotResponseBodyMessage>(
        "PromotSystem.PromotResponseBodyUnPromotGames");
    registry.Register<PromotResponseBodyAdditionPromotGames, PromotResponseBodyMessage>(
        "PromotSystem.PromotResponseBodyAdditionPromotGames");
}

}  // namespace game
