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
    std::shared_ptr<GDECarData> record = GDEDataExtensions::TryGetCustom<GDECarData>(key);
    if (GDEDataExtensions::IsNullOrEmpty(record)) return;
    if (!own) UserCarRecord::ApplyToCar(GetGameObject(), key);

    if (wheel) {
        std::shared_ptr<GDEItemData> item = record->nowwheel();
        if (item && !item->resouce().empty()) {
            if (auto texture = Resources::Load<Texture>("CarTex/" + item->resouce()))
                wheel->SetTexture("_MainTex", texture);
        }
    }
    if (auto* controller = GetComponent<CarController>()) {
        controller->SetMaxSteerAngle(record->handl() + record->handlAdd() * float(record->nowLevel()));
        controller->SetMaxSpeed(record->speed() + record->speedAdd() * float(record->nowLevel()));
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
