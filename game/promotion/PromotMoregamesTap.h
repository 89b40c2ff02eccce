#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/promotion/PromotMoregameTapButton.h"
#include "game/promotion/PromotScrollList.h"

namespace PromotSystem {

/// One tab of the more-games window: its button, its window and the list in it.
struct PromotMoregamesTap {
    /// Order of the tabs; decides the slide direction.
    int tapIndex = -1;
    bool disactiveInHide = true;
    engine::Ref<PromotMoregameTapButton> tapButton;
    engine::Ref<engine::RectTransform> tapWindow;
    engine::Ref<PromotScrollList> scrollList;

    /// The first tab of `taps` with `button`, or null.
    static PromotMoregamesTap* GetTapByButton(std::vector<PromotMoregamesTap>& taps,
                                              const PromotMoregameTapButton* button);
    void SetButtonStateView(bool on) const
    {
        if (tapButton) tapButton->SetButtonStateView(on);
    }
    void CaculateScrollContentSize() const
    {
        if (scrollList) scrollList->CaculateScrollContentSize();
    }
    static void Reflect(engine::TypeBuilder<PromotMoregamesTap>& t);
};

}  // namespace PromotSystem
