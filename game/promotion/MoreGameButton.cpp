/*
 * Passes a click to the ads facade with the button's own settings, while the static OpenMoreGames
 * lets other code make the same request without a button, and a missing facade leaves only a
 * warning in the log.
 */
#include "game/promotion/MoreGameButton.h"

#include "engine/core/Log.h"

void MoreGameButton::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod)
{
    SDKManager* facade = SDKManager::Instance();
    if (!facade) {
        engine::Log::Warning("MoreGameButton: no ads facade");
        return;
    }
    facade->OpenMoreGames(publisherPageFlag, dialogType, keyWrod);
}

void MoreGameButton::OnClick()
{
    OpenMoreGames(publisherPageFlag, dialogType, keyWrod);
}

void MoreGameButton::Reflect(engine::TypeBuilder<MoreGameButton>& t)
{
    t.Field("publisherPageFlag", &MoreGameButton::publisherPageFlag);
    t.Field("keyWrod", &MoreGameButton::keyWrod);
    t.Method("OnClick", &MoreGameButton::OnClick);
}
