/*
 * Keeps one looping source running from the start and lets the helicopter's rotor power set its
 * pitch and volume each frame. The clip is not stopped or restarted between flights; it simply
 * falls silent at zero power.
 */
#include "game/vehicles/HelicopterAudioCtrl.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "game/core/SoundSetting.h"
#include "game/vehicles/Helicopter.h"

void HelicopterAudioCtrl::Reflect(engine::TypeBuilder<HelicopterAudioCtrl>& t)
{
    t.Field("audioClip", &HelicopterAudioCtrl::audioClip)
        .Field("effect3D", &HelicopterAudioCtrl::effect3D)
        .Method("SetAudioStop", &HelicopterAudioCtrl::SetAudioStop);
}

void HelicopterAudioCtrl::SetAudioStop()
{
    if (engine::AudioSource* src = source_.Get()) src->SetEnabled(false);
}

void HelicopterAudioCtrl::Start()
{
    heli_ = GetGameObject()->GetComponent<Helicopter>();
    auto* src = GetGameObject()->AddComponent<engine::AudioSource>();
    source_ = src;
    SoundSetting::AdditionSoundAudio(src);
    src->SetClip(audioClip);
    src->SetVolume(0.0f);
    src->SetPitch(0.0f);
    src->SetLoop(true);
    src->SetSpatialBlend(effect3D);
    src->Play();
}

void HelicopterAudioCtrl::Update()
{
    engine::AudioSource* src = source_.Get();
    Helicopter* heli = heli_.Get();
    if (!src || !heli) return;
    // Full pitch and volume come before full power: 0.5 gives 0.6, and from about 0.83 upward the
    // result stays at 1.
    const float v = engine::Mathf::Clamp01(heli->powerValue * 1.2f);
    src->SetPitch(v);
    src->SetVolume(v);
}
