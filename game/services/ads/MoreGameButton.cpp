/*
 * Keeps the button's look in step with SDKManager, which is asked on every update whether promoted
 * games are loaded for dialogType. A pointer release goes through OnClick to the static
 * OpenMoreGames, which also serves callers that have no button, such as the new-games panel.
 */
#include "game/services/ads/MoreGameButton.h"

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

void MoreGameButton::ToggleActive(engine::GameObject* item, bool flag)
{
    // A non-null pointer may still refer to a destroyed object, so that is tested before the
    // active state is read. This runs on every update, and equal states cause no SetActive call.
    if (item && !item->IsDestroyed() && item->ActiveSelf() != flag) item->SetActive(flag);
}

void MoreGameButton::FreshPromotState()
{
    // Overwrites the reflected flag, so a value set on the scene object lasts only until the first
    // refresh.
    currentPromotFlag = SDKManager::CheckMoreGameHadLoadPromot(dialogType);
    SetStateObject();
}

void MoreGameButton::SetStateObject()
{
    // The two objects get opposite states, and either one may be left unassigned.
    ToggleActive(promotStateObject.Get(), currentPromotFlag);
    ToggleActive(unPromotStateObject.Get(), !currentPromotFlag);
}

void MoreGameButton::OnClick()
{
    OpenMoreGames(showPublisherPage, dialogType, analyticsKeyWord);
}

void MoreGameButton::OnPointerUp(engine::PointerEventData&)
{
    OnClick();
}

void MoreGameButton::Reflect(engine::TypeBuilder<MoreGameButton>& t)
{
    t.Field("currentPromotFlag", &MoreGameButton::currentPromotFlag)
        .Field("promotStateObject", &MoreGameButton::promotStateObject)
        .Field("unPromotStateObject", &MoreGameButton::unPromotStateObject)
        .Field("analyticsKeyWord", &MoreGameButton::analyticsKeyWord)
        .Field("showPublisherPage", &MoreGameButton::showPublisherPage)
        .Field("dialogType", &MoreGameButton::dialogType)
        .Method("OnClick", &MoreGameButton::OnClick);
}
