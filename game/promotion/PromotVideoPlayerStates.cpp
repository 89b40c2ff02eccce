/*
 * Switches two opposing sets of behaviours and objects from one flag: the available lists receive
 * it as given and the unavailable lists receive its negation, all through static helpers of
 * PromotDetailFillItem.
 */
#include "game/promotion/PromotVideoPlayerStates.h"

#include "game/promotion/PromotDetailFillItem.h"

namespace PromotSystem {

void PromotVideoPlayerStates::SetTargetState(bool availableState)
{
    for (const auto& b : availableBehaviours) PromotDetailFillItem::SetEnable(b.Get(), availableState);
    for (const auto& b : unAvailableBehaviours) PromotDetailFillItem::SetEnable(b.Get(), !availableState);
    // Order matters just for an entry listed on both sides, whose final state comes from the
    // later, negated call.
    PromotDetailFillItem::SetActive(availableItems, availableState);
    PromotDetailFillItem::SetActive(unAvailableItems, !availableState);
}

void PromotVideoPlayerStates::Reflect(engine::TypeBuilder<PromotVideoPlayerStates>& t)
{
    t.Field("availableBehaviours", &PromotVideoPlayerStates::availableBehaviours)
        .Field("unAvailableBehaviours", &PromotVideoPlayerStates::unAvailableBehaviours)
        .Field("availableItems", &PromotVideoPlayerStates::availableItems)
        .Field("unAvailableItems", &PromotVideoPlayerStates::unAvailableItems);
}

}  // namespace PromotSystem
