#include "game/vehicles/HelicopterDataLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"

void HelicopterDataLoad::Reflect(engine::TypeBuilder<HelicopterDataLoad>& t)
{
    t.Field("id", &HelicopterDataLoad::id)
        .Field("isReadData", &HelicopterDataLoad::isReadData)
        .Field("bodyMat", &HelicopterDataLoad::bodyMat)
        .Method("FreashPartyBusSurface", &HelicopterDataLoad::FreashPartyBusSurface)
        .Method("ApplyRecord", &HelicopterDataLoad::ApplyRecord);
}

void HelicopterDataLoad::FreashPartyBusSurface() {}

void HelicopterDataLoad::ApplyRecord() {}

void HelicopterDataLoad::Start() {}

void HelicopterDataLoad::OnDestroy() {}
