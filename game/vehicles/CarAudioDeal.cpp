#include "game/vehicles/CarAudioDeal.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void CarAudioDeal::Reflect(engine::TypeBuilder<CarAudioDeal>& t)
{
    (void)t;
}

void CarAudioDeal::Start() {}
