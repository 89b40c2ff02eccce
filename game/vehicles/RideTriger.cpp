/*
 * Starts a ride or ends it on a key press, hiding the change behind a screen fade. Update only
 * starts the fade and the sound; the fade is given this object and a method name, and DoRide or
 * DoUnRide does the actual switch. Both set isCanUse on the vehicle first and then post a
 * notification.
 */
#include "game/vehicles/RideTriger.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/FadeEffect.h"
#include "game/core/NotificationCenter.h"
#include "game/vehicles/VehicleController.h"

using namespace engine;

void RideTriger::OnTriggerEnter(Collider*)
{
    havePeople = true;
}

void RideTriger::OnTriggerExit(Collider*)
{
    havePeople = false;
}

void RideTriger::Update()
{
    if (Input::GetKeyDown(KeyCode::V)) {
        // The method is passed as text, so it has to match the name registered in Reflect.
        FadeEffect::DoFade(1.0f, GetGameObject(), "DoRide", 0.0f);
        AudioManager::PlaySound("Ride");
    }
    if (Input::GetKeyDown(KeyCode::C)) {
        FadeEffect::DoFade(1.0f, GetGameObject(), "DoUnRide", 0.0f);
        AudioManager::PlaySound("Ride");
    }
}

void RideTriger::Post(const char* name)
{
    NotificationCenter::DefaultCenter()->PostNotification(
        this, name, ValueMap{{"RideCar", FieldCodec<Ref<RideTriger>>::ToValue(this)}});
}

void RideTriger::DoRide()
{
    VehicleController* vehicle = car ? car->GetComponent<VehicleController>() : nullptr;
    if (!vehicle) {
        Log::Error(GetTypeName() + ": " + GetGameObject()->Name() + " has no vehicle with a VehicleController to ride.",
                   this);
        // Leaves before Post, so observers never hear of a ride that has no vehicle.
        return;
    }
    vehicle->isCanUse = true;
    Post("RideCar");
}

void RideTriger::DoUnRide()
{
    if (VehicleController* vehicle = car ? car->GetComponent<VehicleController>() : nullptr) vehicle->isCanUse = false;
    // Posted even when no vehicle was found, unlike in DoRide.
    Post("UnRideCar");
}

void RideTriger::Reflect(TypeBuilder<RideTriger>& t)
{
    t.Field("car", &RideTriger::car)
        .Field("havePeople", &RideTriger::havePeople)
        .Method("DoRide", &RideTriger::DoRide)
        .Method("DoUnRide", &RideTriger::DoUnRide);
}
