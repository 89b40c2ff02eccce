/*
 * Finds the tab that belongs to a pressed button and lists the fields of a tab for reflection.
 */
#include "game/promotion/PromotMoregamesTap.h"

namespace PromotSystem {

PromotMoregamesTap* PromotMoregamesTap::GetTapByButton(std::vector<PromotMoregamesTap>& taps,
                                                       const PromotMoregameTapButton* button)
{
    // Without this test, null would match a tab whose Get() gives null. The result points into
    // `taps`, so it lasts only until that vector changes.
    if (!button) return nullptr;
    for (PromotMoregamesTap& tap : taps)
        if (tap.tapButton.Get() == button) return &tap;
    return nullptr;
}

void PromotMoregamesTap::Reflect(engine::TypeBuilder<PromotMoregamesTap>& t)
{
    t.Field("tapIndex", &PromotMoregamesTap::tapIndex)
        .Field("disactiveInHide", &PromotMoregamesTap::disactiveInHide)
        .Field("tapButton", &PromotMoregamesTap::tapButton)
        .Field("tapWindow", &PromotMoregamesTap::tapWindow)
        .Field("scrollList", &PromotMoregamesTap::scrollList);
}

}  // namespace PromotSystem
