/*
 * Passes a pointer release on to SDKManager; without an instance of it the release does nothing.
 */
#include "game/services/ads/FaceBookButton.h"

#include "game/services/ads/SDKManager.h"

void FaceBookButton::OpenFacebook()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->OpenFacebook();
}

void FaceBookButton::OnPointerUp(engine::PointerEventData&)
{
    OpenFacebook();
}

void FaceBookButton::Reflect(engine::TypeBuilder<FaceBookButton>&) {}
