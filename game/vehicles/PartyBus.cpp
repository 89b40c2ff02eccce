/*
 * Applies a car record to the car it sits on: wheel texture, steering angle and top speed. Awake
 * applies it once and then subscribes, so each "FreashPartyBusSurface" notification repeats the
 * same work. The key is either CarName or the player's current car, and only the latter also goes
 * through UserCarRecord::ApplyToCar. An invalid key or missing record ends the work before
 * anything on the car changes.
 */
#include "game/vehicles/PartyBus.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/vehicles/CarController.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEItemData.h"
#include "game/core/NotificationCenter.h"
#include "game/vehicles/UserCarRecord.h"

using namespace engine;

void PartyBus::Awake()
{
    FreashPartyBusSurface();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->AddObserver(this, "FreashPartyBusSurface");
}

void PartyBus::FreashPartyBusSurface()
{
    // Without a key of its own the car is the one the player chose and upgraded in the garage.
    bool own = !CarName.empty();
    std::string key = own ? CarName : UserCarRecord::CurrentKey();
    if (!UserCarRecord::IsCarKey(key)) {
        Log::Warning("PartyBus: no car record \"" + key + "\"; the car stays as it is.", this);
        return;
    }
    // Only the fields used here are read: a whole record would load every item it lists.
    if (!GDEDataExtensions::HasRecord<GDECarData>(key)) return;
    // Runs before the steps below, so the wheel texture and controller values set there are the
    // last ones written.
    if (!own) UserCarRecord::ApplyToCar(GetGameObject(), key);

    if (wheel) {
        std::shared_ptr<GDEItemData> item = GDECarData::Read_nowwheel(key);
        if (item && !item->resouce().empty()) {
            if (auto texture = Resources::Load<Texture>("CarTex/" + item->resouce()))
                wheel->SetTexture("_MainTex", texture);
        }
    }
    if (auto* controller = GetComponent<CarController>()) {
        const float level = float(GDECarData::Read_nowLevel(key));
        // Each upgrade level adds a fixed amount to the base value: a base of 30 with 2 per level
        // at level 3 gives 36, and level 0 gives the plain base.
        controller->SetMaxSteerAngle(GDECarData::Read_handl(key) + GDECarData::Read_handlAdd(key) * level);
        controller->SetMaxSpeed(GDECarData::Read_speed(key) + GDECarData::Read_speedAdd(key) * level);
    }
}

void PartyBus::Reflect(TypeBuilder<PartyBus>& t)
{
    t.Field("wheel", &PartyBus::wheel)
        .Field("CarName", &PartyBus::CarName)
        .Field("body", &PartyBus::body)
        .Field("borads", &PartyBus::borads)
        .Field("boradHolders", &PartyBus::boradHolders)
        .Field("lan", &PartyBus::lan)
        .Method("FreashPartyBusSurface", &PartyBus::FreashPartyBusSurface);
}
