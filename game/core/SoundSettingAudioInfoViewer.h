#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Inspection aid: shows a target source's playing state, time, clip length and progress every
/// frame, and plays, pauses or stops it on demand.
class SoundSettingAudioInfoViewer : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SoundSettingAudioInfoViewer>& t);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    /// Moves the target to targetSartTime, then plays it.
    void PlayBySetStart();

    void Update() override;

    engine::Ref<engine::AudioSource> targetAudio;
    float length = -1.0f;  ///< the clip's length, -1 without a clip
    float process = 0.0f;  ///< time / length, 0 without a clip
    bool nowPlaying = false;
    float nowTime = 0.0f;
    float targetSartTime = 0.0f;
};
