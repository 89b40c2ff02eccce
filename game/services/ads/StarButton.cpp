#include "game/services/ads/StarButton.h"

#include "game/services/ads/StarHandler.h"

void StarButton::OnPointerEnter(engine::PointerEventData&)
{
    if (StarHandler* handler = Handler.Get()) handler->HoverStar(ID);
}

void StarButton::OnPointerExit(engine::PointerEventData&)
{
    if (StarHandler* handler = Handler.Get()) handler->HoverExitStar(ID);
}

void StarButton::OnPointerClick(engine::PointerEventData&)
{
    if (StarHandler* handler = Handler.Get()) handler->StarClicked();
}

void StarButton::Reflect(engine::TypeBuilder<StarButton>& t)
{
    t.Field("ID", &StarButton::ID);
}
