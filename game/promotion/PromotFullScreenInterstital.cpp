/*
 * Answers the two questions PromotItem asks, whether a game is ready and which one to show, from
 * the manager's full-screen interstitial list; without a manager the answers are false and null.
 */
#include "game/promotion/PromotFullScreenInterstital.h"

#include "game/promotion/PromotSystemManagers.h"

namespace PromotSystem {

bool PromotFullScreenInterstital::IsPromotInfoReady()
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    return manager && manager->IsPromotFullScreenInterstitialReady();
}

std::shared_ptr<PromotGame> PromotFullScreenInterstital::GetPromotInfo(const PromotGame* cullItem)
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    return manager ? manager->GetPromotFullScreenInterstitialInfo(true, cullItem) : nullptr;
}

}  // namespace PromotSystem
