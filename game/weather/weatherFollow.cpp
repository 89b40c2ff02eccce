/*
 * Each update takes the target's position plus an offset that the target's rotation does not turn;
 * while the reference yields null, the object stays put.
 */
#include "game/weather/weatherFollow.h"

using namespace engine;

void weatherFollow::Update()
{
    if (Transform* t = target.Get()) GetTransform()->SetPosition(t->GetPosition() + offset);
}

void weatherFollow::Reflect(TypeBuilder<weatherFollow>& t)
{
    t.Field("target", &weatherFollow::target)
        .Field("offset", &weatherFollow::offset)
        .Field("rainSoundclip", &weatherFollow::rainSoundclip)
        .Field("rainaudio", &weatherFollow::rainaudio);
}
