/*
 * Copies the state of one AudioSource into reflected fields each frame and passes playback
 * commands to the same source. The commands do not touch the fields, so their effect appears after
 * the next Update. Without a target, the commands do nothing.
 */
#include "game/core/SoundSettingAudioInfoViewer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"

void SoundSettingAudioInfoViewer::Reflect(engine::TypeBuilder<SoundSettingAudioInfoViewer>& t)
{
    t.Field("targetAudio", &SoundSettingAudioInfoViewer::targetAudio)
        .Field("length", &SoundSettingAudioInfoViewer::length)
        .Field("process", &SoundSettingAudioInfoViewer::process)
        .Field("nowPlaying", &SoundSettingAudioInfoViewer::nowPlaying)
        .Field("nowTime", &SoundSettingAudioInfoViewer::nowTime)
        .Field("targetSartTime", &SoundSettingAudioInfoViewer::targetSartTime)
        .Method("Play", &SoundSettingAudioInfoViewer::Play)
        .Method("Pause", &SoundSettingAudioInfoViewer::Pause)
        .Method("UnPause", &SoundSettingAudioInfoViewer::UnPause)
        .Method("Stop", &SoundSettingAudioInfoViewer::Stop)
        .Method("PlayBySetStart", &SoundSettingAudioInfoViewer::PlayBySetStart);
}

void SoundSettingAudioInfoViewer::Update()
{
    engine::AudioSource* audio = targetAudio.Get();
    // With no target the fields keep the values last read instead of being reset.
    if (!audio) return;
    nowPlaying = audio->IsPlaying();
    nowTime = audio->GetTime();
    const auto& clip = audio->GetClip();
    length = clip ? clip->GetLength() : -1.0f;
    // The length test avoids a division by zero for an empty clip; a 6 s clip at 1.5 s gives 0.25.
    process = clip && length > 0.0f ? nowTime / length : 0.0f;
}

void SoundSettingAudioInfoViewer::Play()
{
    if (engine::AudioSource* audio = targetAudio.Get()) audio->Play();
}

void SoundSettingAudioInfoViewer::Pause()
{
    if (engine::AudioSource* audio = targetAudio.Get()) audio->Pause();
}

void SoundSettingAudioInfoViewer::UnPause()
{
    if (engine::AudioSource* audio = targetAudio.Get()) audio->UnPause();
}

void SoundSettingAudioInfoViewer::Stop()
{
    if (engine::AudioSource* audio = targetAudio.Get()) audio->Stop();
}

void SoundSettingAudioInfoViewer::PlayBySetStart()
{
    engine::AudioSource* audio = targetAudio.Get();
    if (!audio) return;
    // The time is set first so that playback begins there; targetSartTime goes through as given,
    // with no check against the clip's length.
    audio->SetTime(targetSartTime);
    audio->Play();
}
