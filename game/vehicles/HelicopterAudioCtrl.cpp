#include "game/vehicles/HelicopterAudioCtrl.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/vehicles/Helicopter.h"

void HelicopterAudioCtrl::Reflect(engine::TypeBuilder<HelicopterAudioCtrl>& t)
{
    t.Field("audioClip", &HelicopterAudioCtrl::audioClip)
        .Field("effect3D", &HelicopterAudioCtrl::effect3D)
        .Method("SetAudioStop", &HelicopterAudioCtrl::SetAudioStop);
}

void HelicopterAudioCtrl::SetAudioStop() {}

void HelicopterAudioCtrl::Start() {}

void HelicopterAudioCtrl::Update() {}
