/*
 * Ties PromotItem's readiness test and game pick to the manager's interstitial list; a missing
 * manager counts as not ready and yields no game.
 */
#include "game/promotion/PromotInterstital.h"

#include "game/promotion/PromotSystemManagers.h"

namespace PromotSystem {

bool PromotInterstital::IsPromotInfoReady()
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    return manager && manager->IsPromotInterstitialReady();
}

std::shared_ptr<PromotGame> PromotInterstital::GetPromotInfo(const PromotGame* cullItem)
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    return manager ? manager->GetPromotInterstitialInfo(true, cullItem) : nullptr;
}

}  // namespace PromotSystem
