#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class AudioMixer;
template <class T>
class TypeBuilder;

/// How a 3D source fades with distance from the listener.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

/// Plays a clip on the object. The source keeps exact playback state (clip, volume, position in the
/// clip, playing, paused) that the game and tests read; what it is heard as is mixed by the audio
/// system only while a sound device or a recording takes the mix.
///
/// Clock: playback time runs on unscaled frame time times the pitch, so a game frozen at time scale 0
/// keeps its sounds going. The audio system advances every enabled source once per frame after Update;
/// a source started during a frame starts counting at the next frame.
/// Stopped and paused differ: Stop rewinds to 0 and UnPause does not restart it; Pause keeps the
/// position and UnPause (or Play) continues from it. A source that is not looping stops (and rewinds) at
/// the end of its clip. Disabling the component or deactivating its object stops it.
class AudioSource : public Behaviour {
public:
    static void Reflect(TypeBuilder<AudioSource>& t);
    ~AudioSource() override;

    /// The clip played by Play (shared; may be null).
    const std::shared_ptr<AudioClip>& GetClip() const { return clip_; }
    /// Changes the clip; a playing source stops first (the new clip starts at 0 on the next Play).
    void SetClip(std::shared_ptr<AudioClip> clip);

    /// Volume 0..1 (values outside are clamped).
    float GetVolume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback rate, -3..3 (clamped); 1 is normal, 2 runs twice as fast, below 0 runs backwards.
    float GetPitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool GetLoop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    /// A muted source keeps playing (its time runs) but is not heard.
    bool GetMute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    /// Plays by itself whenever the component becomes enabled on an active object.
    bool GetPlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    /// 0 plays in 2D (no distance fading), 1 fully in 3D; clamped to 0..1.
    float GetSpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    /// Distance within which a 3D source is heard at full volume (at least 0).
    float GetMinDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    /// Distance beyond which a 3D source fades no further (never below the minimum distance).
    float GetMaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);
    AudioRolloffMode GetRolloffMode() const { return rolloff_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloff_ = mode; }
    /// When set, the listener's pause does not stop this source.
    bool GetIgnoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool on) { ignoreListenerPause_ = on; }
    /// When set, the listener's volume does not scale this source.
    bool GetIgnoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool on) { ignoreListenerVolume_ = on; }
    /// 0 (highest) to 256; kept as state.
    int GetPriority() const { return priority_; }
    void SetPriority(int priority);

    /// Position in the clip in seconds (0 while stopped unless set).
    float GetTime() const { return time_; }
    /// Moves the play position, clamped to the clip; while playing this seeks. The next Play starts here.
    void SetTime(float seconds);

    /// True while playing (including a delayed start that has not begun) or while a one-shot sounds.
    bool IsPlaying() const;
    /// True while paused by Pause (not by the listener's pause).
    bool IsPaused() const { return state_ == State::Paused; }
    /// True while the main voice waits out a delayed start.
    bool IsDelayed() const { return state_ == State::Playing && delay_ > 0; }

    /// Starts the clip: from the current position when stopped or paused, from 0 when already playing
    /// (unless SetTime moved it since). Logs a warning and does nothing when the component is disabled or
    /// its object inactive; does nothing without a clip.
    void Play();
    /// As Play after `delaySeconds` of unscaled time; IsPlaying is true meanwhile.
    void PlayDelayed(float delaySeconds);
    /// Pauses the main voice and the one-shots, keeping the position. Nothing when not playing.
    void Pause();
    /// Continues a paused source; a stopped source stays stopped.
    void UnPause();
    /// Stops the main voice and every one-shot and rewinds to 0.
    void Stop();
    /// Plays `clip` once over whatever plays, at `volumeScale` times the source volume; the one-shot
    /// ends by itself. Nothing for a null clip or a disabled source.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// One-shots still sounding.
    int OneShotCount() const { return int(oneShots_.size()); }

    /// The volume a listener hears now: volume, mute, listener volume and, for a 3D source, the distance
    /// fading against the active listener's position. 0 while not playing.
    float GetAudibleVolume() const;
    /// The distance factor 0..1 of this source's rolloff at `distance`.
    float RolloffAt(float distance) const;

    /// Advances playback by `unscaledDelta` seconds, adding what sounds meanwhile to `mixer` when one is
    /// given. Called by the audio system once per frame.
    void Advance(float unscaledDelta, bool listenerPaused, AudioMixer* mixer = nullptr);

    void OnEnable() override;
    void OnDisable() override;

    /// Moves on whenever any source starts to sound (Play, PlayDelayed, UnPause, a one-shot): the
    /// audio system and managers pass over idle sources and voices until it moves.
    static uint64_t Starts() { return starts_; }

private:
    static inline uint64_t starts_ = 0;
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        float time = 0;
    };
    void StartMain();
    // Volume, mute, listener volume and distance: GetAudibleVolume without the playing checks.
    float HeardGain() const;
    // Where a 3D source sits across the listener, -1 left .. 1 right, scaled by the 3D blend.
    float Pan() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;
    int priority_ = 128;

    State state_ = State::Stopped;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    bool seeked_ = false;
    bool pausedMain_ = false;  // whether Pause caught the main voice playing (not only one-shots)
    int64_t startFrame_ = -1;  // the frame in which playback (re)started; not advanced in that frame
    std::vector<OneShot> oneShots_;
    float mixGain_ = -1.0f;  // the gain of the last mixed block; below 0 after a (re)start
};

}  // namespace engine
