#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// The ears of the scene: 3D sources fade with their distance to the first enabled listener. Its
/// volume and pause are global to the running engine (they do not belong to one listener).
class AudioListener : public Behaviour {
public:
    ~AudioListener() override;

    /// Volume of everything heard, 0..1 (1 when no engine runs).
    static float GetVolume();
    /// Sets the global volume, clamped to 0..1.
    static void SetVolume(float volume);
    /// True while every source that does not ignore it stands still.
    static bool GetPause();
    /// Pauses or resumes every source that does not ignore the listener's pause.
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
