#include "game/services/ads/TwitterButton.h"

#include "game/services/ads/SDKManager.h"

void TwitterButton::OpenTwitter()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->OpenTwitter();
}

void TwitterButton::OnPointerUp(engine::PointerEventData&)
{
    OpenTwitter();
}

void TwitterButton::Reflect(engine::TypeBuilder<TwitterButton>&) {}
