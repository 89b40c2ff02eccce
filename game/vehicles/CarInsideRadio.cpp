#include "game/vehicles/CarInsideRadio.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

void CarInsideRadio::Reflect(engine::TypeBuilder<CarInsideRadio>& t)
{
    t.Field("bars", &CarInsideRadio::bars)
        .Method("StartPlay", &CarInsideRadio::StartPlay)
        .Method("StopPlay", &CarInsideRadio::StopPlay);
}

void CarInsideRadio::StartPlay() {}

void CarInsideRadio::StopPlay() {}
