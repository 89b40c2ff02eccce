/*
 * Passes only the name to SoundSetting and keeps no handle, so soundName must not change between
 * Start and OnDisable.
 */
#include "game/core/SceneSoundPlay.h"

#include "engine/core/TypeBuilder.h"
#include "game/core/SoundSetting.h"

void SceneSoundPlay::Reflect(engine::TypeBuilder<SceneSoundPlay>& t)
{
    t.Field("soundName", &SceneSoundPlay::soundName);
}

void SceneSoundPlay::Start()
{
    SoundSetting::PlaySound(soundName, 1.0f);
}

void SceneSoundPlay::OnDisable()
{
    SoundSetting::StopSound(soundName);
}
