/*
 * Turns the UI show and hide messages into calls on the audio manager: Reflect binds each message
 * name to its handler, and a handler plays its list only when its switch is on and the component
 * is active and enabled.
 */
#include "engine/audio/EventSounds.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void EventSound::Reflect(TypeBuilder<EventSound>& t)
{
    t.Field("soundGroup", &EventSound::soundGroup)
        .Field("volume", &EventSound::volume)
        .Field("pitch", &EventSound::pitch)
        .Field("delay", &EventSound::delay);
}

void EventSounds::Reflect(TypeBuilder<EventSounds>& t)
{
    t.Field("useUIShowSound", &EventSounds::useUIShowSound)
        .Field("uiShowSounds", &EventSounds::uiShowSounds)
        .Field("useUIHideSound", &EventSounds::useUIHideSound)
        .Field("uiHideSounds", &EventSounds::uiHideSounds)
        .Method("ZORELUIShow", &EventSounds::OnUIShow)
        .Method("ZORELUIHide", &EventSounds::OnUIHide);
}

void EventSounds::OnUIShow()
{
    if (useUIShowSound && IsActiveAndEnabled()) PlayAll(uiShowSounds);
}

void EventSounds::OnUIHide()
{
    if (useUIHideSound && IsActiveAndEnabled()) PlayAll(uiHideSounds);
}

void EventSounds::PlayAll(const std::vector<EventSound>& sounds)
{
    // Entries are handed over in list order without waiting for one to end, so only their own
    // delays space them out.
    for (const EventSound& s : sounds) AudioManager::PlaySound(s.soundGroup, s.volume, s.pitch, s.delay);
}

}  // namespace engine
