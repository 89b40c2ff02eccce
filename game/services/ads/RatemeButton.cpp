/*
 * Routes a pointer release through the static ShowGameRatePage, which does nothing when
 * SDKManager::Instance() gives null.
 */
#include "game/services/ads/RatemeButton.h"

#include "game/services/ads/SDKManager.h"

void RatemeButton::ShowGameRatePage()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->ShowGameRatePage();
}

void RatemeButton::OnPointerUp(engine::PointerEventData&)
{
    ShowGameRatePage();
}

void RatemeButton::Reflect(engine::TypeBuilder<RatemeButton>&) {}
