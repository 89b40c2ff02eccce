#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

/// One sound an event plays: a sound group of the audio manager with its volume, pitch and delay.
struct EventSound {
    std::string soundGroup;
    float volume = 1.0f;
    float pitch = -1.0f;  ///< below 0: the variation's own pitch
    float delay = 0.0f;
    static void Reflect(TypeBuilder<EventSound>& t);
};

/// Plays configured sounds when its object is told that a piece of UI shows or hides. It answers the
/// messages "ZORELUIShow" and "ZORELUIHide" (sent by the show/hide tweens to their own object): when
/// the event is switched on, each of its sounds is played through the audio manager in 2D.
class EventSounds : public Behaviour {
public:
    static void Reflect(TypeBuilder<EventSounds>& t);

    /// The UI show event: plays `uiShowSounds` when `useUIShowSound` is on.
    void OnUIShow();
    /// The UI hide event: plays `uiHideSounds` when `useUIHideSound` is on.
    void OnUIHide();

    bool useUIShowSound = false;
    std::vector<EventSound> uiShowSounds;
    bool useUIHideSound = false;
    std::vector<EventSound> uiHideSounds;

private:
    void PlayAll(const std::vector<EventSound>& sounds);
};

}  // namespace engine
