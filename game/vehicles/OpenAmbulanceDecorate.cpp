/*
 * Handles a press of the siren button by passing it to the CarComponent of the hub's current car
 * and then updating the button's picture. Without a hub, car or siren the press does nothing.
 */
#include "game/vehicles/OpenAmbulanceDecorate.h"

#include "engine/core/GameObject.h"
#include "engine/vehicles/CarController.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/DriveCarChange.h"

using namespace engine;

void OpenAmbulanceDecorate::Start()
{
    image_ = GetComponent<Image>();
}

void OpenAmbulanceDecorate::OpenAmbulanceAudio()
{
    DriveCarChange* hub = DriveCarChange::single();
    CarController* car = hub ? hub->userCar.Get() : nullptr;
    CarComponent* siren = car ? car->GetComponent<CarComponent>() : nullptr;
    if (!siren) return;
    siren->PlayAudio();
    if (Image* image = image_.Get()) {
        // Read after PlayAudio, so the picture matches the state that call leaves behind.
        image->SetSprite(siren->isPlayLight ? sprite1 : sprite2);
        image->SetNativeSize();
    }
}

void OpenAmbulanceDecorate::Reflect(TypeBuilder<OpenAmbulanceDecorate>& t)
{
    t.Field("sprite1", &OpenAmbulanceDecorate::sprite1)
        .Field("sprite2", &OpenAmbulanceDecorate::sprite2)
        .Method("OpenAmbulanceAudio", &OpenAmbulanceDecorate::OpenAmbulanceAudio);
}
