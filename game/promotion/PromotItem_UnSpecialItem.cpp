/*
 * Serves PromotItem from whatever resource types are listed in resourceTypes, passing the same
 * types and target group to the manager for the readiness test and for the pick.
 */
#include "game/promotion/PromotItem_UnSpecialItem.h"

namespace PromotSystem {

bool PromotItem_UnSpecialItem::IsPromotInfoReady()
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    return manager && !resourceTypes.empty() && manager->IsPromotResourceReady(targetGroup, resourceTypes);
}

std::shared_ptr<PromotGame> PromotItem_UnSpecialItem::GetPromotInfo(const PromotGame* cullItem)
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    // Repeats the guards of IsPromotInfoReady, so a direct call without a manager or types also
    // gets null.
    if (!manager || resourceTypes.empty()) return nullptr;
    return manager->GetPromotResourceInfo(targetGroup, true, resourceTypes, cullItem);
}

void PromotItem_UnSpecialItem::Reflect(engine::TypeBuilder<PromotItem_UnSpecialItem>& t)
{
    t.Field("resourceTypes", &PromotItem_UnSpecialItem::resourceTypes);
}

}  // namespace PromotSystem
