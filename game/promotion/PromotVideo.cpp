/*
 * Answers the item's readiness check and game pick for videos by asking the manager; without a
 * manager it reports not ready and picks no game.
 */
#include "game/promotion/PromotVideo.h"

#include "game/promotion/PromotSystemManagers.h"

namespace PromotSystem {

bool PromotVideo::IsPromotInfoReady()
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    return manager && manager->IsPromotVideoReady();
}

std::shared_ptr<PromotGame> PromotVideo::GetPromotInfo(const PromotGame* cullItem)
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    return manager ? manager->GetPromotVideoInfo(true, cullItem) : nullptr;
}

}  // namespace PromotSystem
