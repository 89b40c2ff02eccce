/*
 * Turns a pointer release into a request to the registered new-games panel, using the settings
 * kept on the button.
 */
#include "game/services/ads/InterstitalHouseAdPanelButton.h"

#include "game/services/ads/InterstitalHouseAdPanel.h"

void InterstitalHouseAdPanelButton::OnPointerUp(engine::PointerEventData&)
{
    // The null callback means nothing runs on close, and it also displaces one left on the panel
    // by an earlier request.
    InterstitalHouseAdPanel::Show(analyticsKeyWord, nullptr, showMoreGamesWhileNoReady, showPublisherPage);
}

void InterstitalHouseAdPanelButton::Reflect(engine::TypeBuilder<InterstitalHouseAdPanelButton>& t)
{
    t.Field("analyticsKeyWord", &InterstitalHouseAdPanelButton::analyticsKeyWord)
        .Field("showMoreGamesWhileNoReady", &InterstitalHouseAdPanelButton::showMoreGamesWhileNoReady)
        .Field("showPublisherPage", &InterstitalHouseAdPanelButton::showPublisherPage);
}
