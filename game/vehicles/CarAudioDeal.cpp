/*
 * Hands the audio source on its own object to the sound settings at start; an object without one
 * is left alone.
 */
#include "game/vehicles/CarAudioDeal.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/SoundSetting.h"

void CarAudioDeal::Reflect(engine::TypeBuilder<CarAudioDeal>& t)
{
    (void)t;
}

void CarAudioDeal::Start()
{
    if (auto* src = GetGameObject()->GetComponent<engine::AudioSource>()) SoundSetting::AdditionSoundAudio(src);
}
