/*
 * Keeps the audio system's listener list in step with enabling and disabling, and forwards the
 * global volume and pause to that system, which stores them. Without a current system, writes are
 * dropped.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioListener::~AudioListener()
{
    // Repeats the removal made in OnDisable, so the system is not left with a pointer to a
    // destroyed listener.
    if (AudioSystem* sys = AudioSystem::Current()) sys->RemoveListener(this);
}

float AudioListener::GetVolume()
{
    AudioSystem* sys = AudioSystem::Current();
    return sys ? sys->listenerVolume : 1.0f;
}

void AudioListener::SetVolume(float volume)
{
    if (AudioSystem* sys = AudioSystem::Current()) sys->listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::GetPause()
{
    AudioSystem* sys = AudioSystem::Current();
    return sys && sys->listenerPaused;
}

void AudioListener::SetPause(bool paused)
{
    if (AudioSystem* sys = AudioSystem::Current()) sys->listenerPaused = paused;
}

void AudioListener::OnEnable()
{
    if (AudioSystem* sys = AudioSystem::Current()) sys->AddListener(this);
}

void AudioListener::OnDisable()
{
    if (AudioSystem* sys = AudioSystem::Current()) sys->RemoveListener(this);
}

}  // namespace engine
