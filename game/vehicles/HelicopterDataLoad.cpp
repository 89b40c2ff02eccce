/*
 * Copies top speed and paint texture from the car record named by id onto the helicopter. Start
 * applies the record once if isReadData allows it, then subscribes to "FreashPartyBusSurface",
 * whose handler runs the same ApplyRecord again. OnDestroy takes the subscription back. A missing
 * record, component, material or texture leaves the matching part of the helicopter as it was.
 */
#include "game/vehicles/HelicopterDataLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEItemData.h"
#include "game/core/NotificationCenter.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/UserCarRecord.h"

void HelicopterDataLoad::Reflect(engine::TypeBuilder<HelicopterDataLoad>& t)
{
    t.Field("id", &HelicopterDataLoad::id)
        .Field("isReadData", &HelicopterDataLoad::isReadData)
        .Field("bodyMat", &HelicopterDataLoad::bodyMat)
        .Method("FreashPartyBusSurface", &HelicopterDataLoad::FreashPartyBusSurface)
        .Method("ApplyRecord", &HelicopterDataLoad::ApplyRecord);
}

void HelicopterDataLoad::Start()
{
    // The flag gates only this first application; a later notification applies the record whatever
    // its value.
    if (isReadData) ApplyRecord();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->AddObserver(this, "FreashPartyBusSurface");
}

void HelicopterDataLoad::OnDestroy()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, "FreashPartyBusSurface");
}

void HelicopterDataLoad::FreashPartyBusSurface()
{
    ApplyRecord();
}

void HelicopterDataLoad::ApplyRecord()
{
    if (!UserCarRecord::IsCarKey(id)) return;
    // Only the fields used here are read: a whole record would load every item it lists.
    if (!GDEDataExtensions::HasRecord<GDECarData>(id)) return;
    // Speed comes before the material check, so a helicopter without bodyMat still gets its top
    // speed.
    if (Helicopter* heli = GetGameObject()->GetComponent<Helicopter>()) heli->maxSpeed = GDECarData::Read_speed(id);
    if (!bodyMat) return;
    auto paint = GDECarData::Read_nowpaint(id);
    if (!paint) return;
    if (auto texture = engine::Resources::Load<engine::Texture>("CarTex/" + paint->resouce()))
        bodyMat->SetMainTexture(texture);
}
