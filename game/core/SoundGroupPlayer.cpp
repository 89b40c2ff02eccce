/*
 * Forwards a bindable, parameterless call to SoundSetting::PlaySound with the reflected group
 * name; an empty name is dropped there.
 */
#include "game/core/SoundGroupPlayer.h"

#include "engine/core/TypeBuilder.h"
#include "game/core/SoundSetting.h"

void SoundGroupPlayer::Reflect(engine::TypeBuilder<SoundGroupPlayer>& t)
{
    t.Field("audioGroupName", &SoundGroupPlayer::audioGroupName).Method("PlaySound", &SoundGroupPlayer::PlaySound);
}

void SoundGroupPlayer::PlaySound()
{
    SoundSetting::PlaySound(audioGroupName, 1.0f);
}
