/*
 * Keeps the playback state of one source and moves it on frame by frame. The play, pause and stop
 * calls only change state; Advance does the work over time, mixing the stretch about to pass
 * before it moves the clocks over it. The main voice follows the state, position and delay, while
 * one-shots keep their own clocks and share the source's pitch, gain and pause. Calls that start
 * sound also raise a counter shared by all sources, which the audio system watches to find sources
 * worth advancing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Ranged values are bound through their setters, so the clamps hold for reflected writes too; the
// entries made with Field bind the member itself.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t)
{
    t.Field("clip", &AudioSource::clip_)
        .Property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::GetPitch, &AudioSource::SetPitch)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Property("spatialBlend", &AudioSource::GetSpatialBlend, &AudioSource::SetSpatialBlend)
        .Property("minDistance", &AudioSource::GetMinDistance, &AudioSource::SetMinDistance)
        .Property("maxDistance", &AudioSource::GetMaxDistance, &AudioSource::SetMaxDistance)
        .Field("rolloffMode", &AudioSource::rolloff_)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause_)
        .Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume_)
        .Property("priority", &AudioSource::GetPriority, &AudioSource::SetPriority)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("Stop", &AudioSource::Stop)
        .Method("PlayDelayed", &AudioSource::PlayDelayed);
}

AudioSource::~AudioSource()
{
    // Without a current engine there is no system to leave, hence the check.
    if (AudioSystem* sys = AudioSystem::Current()) sys->RemoveSource(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    // Setting the same clip again leaves playback undisturbed. A different one stops a playing or
    // paused main voice and rewinds, but running one-shots go on.
    if (clip == clip_) return;
    if (state_ != State::Stopped) {
        state_ = State::Stopped;
        delay_ = 0;
    }
    time_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}
void AudioSource::SetPitch(float pitch)
{
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}
void AudioSource::SetSpatialBlend(float blend)
{
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}
void AudioSource::SetMinDistance(float d)
{
    minDistance_ = std::max(d, 0.0f);
    // Keeps maximum >= minimum: raising the minimum to 600 with the maximum at 500 moves both to
    // 600.
    if (maxDistance_ < minDistance_) maxDistance_ = minDistance_;
}
void AudioSource::SetMaxDistance(float d)
{
    maxDistance_ = std::max(d, minDistance_);
}
void AudioSource::SetPriority(int priority)
{
    priority_ = std::clamp(priority, 0, 256);
}

void AudioSource::SetTime(float seconds)
{
    float length = clip_ ? clip_->GetLength() : 0.0f;
    // NaN and infinity count as 0, and without a clip the range shrinks to 0.
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, length);
    // Tells StartMain that this position was chosen, so a Play during playback starts here and not
    // at 0.
    seeked_ = true;
}

bool AudioSource::IsPlaying() const
{
    if (state_ == State::Playing) return true;
    // One-shots alone count as playing, but not while paused, when they stand still.
    return state_ != State::Paused && !oneShots_.empty();
}

// Common start of Play and PlayDelayed, which have checked that there is a clip. The position is
// settled before the state changes, because the first test needs to know whether the voice was
// already playing.
void AudioSource::StartMain()
{
    if (state_ == State::Playing && !seeked_) time_ = 0;
    float length = clip_->GetLength();
    // A backwards pitch starts from the end of a rewound clip.
    if (pitch_ < 0 && time_ <= 0) time_ = length;
    // A forwards start at the very end would finish at once, so it begins again from 0.
    if (time_ >= length && pitch_ >= 0) time_ = 0;
    state_ = State::Playing;
    seeked_ = false;
    // Advance skips this frame, whose delta covers time before the start.
    startFrame_ = Time::FrameCount();
    // A negative gain marks a fresh start: the first block begins at the current gain instead of
    // ramping from an old one.
    mixGain_ = -1.0f;
    ++starts_;
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", this);
        return;
    }
    if (!clip_) return;
    delay_ = 0;
    StartMain();
}

void AudioSource::PlayDelayed(float delaySeconds)
{
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", this);
        return;
    }
    if (!clip_) return;
    StartMain();
    // Set after the start, so the source already counts as playing while Advance uses up the
    // delay.
    delay_ = std::isfinite(delaySeconds) && delaySeconds > 0 ? delaySeconds : 0.0f;
}

void AudioSource::Pause()
{
    // A second Pause must not get further: with one-shots waiting it would record that the main
    // voice was not playing, and UnPause would then not resume it.
    if (state_ == State::Paused) return;
    if (state_ == State::Playing || !oneShots_.empty()) {
        pausedMain_ = state_ == State::Playing;
        state_ = State::Paused;
    }
}

void AudioSource::UnPause()
{
    if (state_ != State::Paused) return;
    // A source paused only for its one-shots has no main voice to continue.
    state_ = pausedMain_ ? State::Playing : State::Stopped;
    startFrame_ = Time::FrameCount();
    // The audio system drops paused sources from its list of sounding ones, so resuming has to
    // count as a start.
    ++starts_;
}

void AudioSource::Stop()
{
    state_ = State::Stopped;
    time_ = 0;
    delay_ = 0;
    seeked_ = false;
    startFrame_ = -1;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", this);
        return;
    }
    oneShots_.push_back({std::move(clip), std::max(volumeScale, 0.0f), 0.0f});
    ++starts_;
}

float AudioSource::RolloffAt(float distance) const
{
    if (distance <= minDistance_) return 1.0f;
    float d = std::min(distance, maxDistance_);
    if (rolloff_ == AudioRolloffMode::Linear) {
        float span = maxDistance_ - minDistance_;
        // Equal minimum and maximum leave no span to divide by; the source then stays at full
        // volume.
        return span <= 0 ? 1.0f : std::clamp(1.0f - (d - minDistance_) / span, 0.0f, 1.0f);
    }
    return minDistance_ <= 0 ? 0.0f : std::clamp(minDistance_ / d, 0.0f, 1.0f);
}

float AudioSource::HeardGain() const
{
    if (mute_) return 0.0f;
    float v = volume_;
    AudioSystem* sys = AudioSystem::Current();
    if (sys && !ignoreListenerVolume_) v *= sys->listenerVolume;
    if (spatialBlend_ > 0) {
        AudioListener* listener = sys ? sys->ActiveListener() : nullptr;
        float distanceFactor = 1.0f;
        if (listener)
            distanceFactor =
                RolloffAt(Vector3::Distance(listener->GetTransform()->GetPosition(), GetTransform()->GetPosition()));
        // The blend weighs the unfaded against the faded volume: blend 0.5 with a distance factor
        // of 0.2 gives 0.6. Without a listener the factor stays 1.
        v *= (1.0f - spatialBlend_) + spatialBlend_ * distanceFactor;
    }
    return v;
}

float AudioSource::Pan() const
{
    if (spatialBlend_ <= 0) return 0.0f;
    AudioSystem* sys = AudioSystem::Current();
    AudioListener* listener = sys ? sys->ActiveListener() : nullptr;
    if (!listener) return 0.0f;
    const Transform* ears = listener->GetTransform();
    const Vector3 toSource = GetTransform()->GetPosition() - ears->GetPosition();
    const float distance = toSource.Magnitude();
    // A source at the listener's own position has no direction, and dividing by its distance would
    // fail.
    if (distance < 1e-4f) return 0.0f;
    // The dot product with the right axis gives the side: straight ahead or behind is 0, fully to
    // the right is the blend itself.
    return spatialBlend_ * Vector3::Dot(toSource * (1.0f / distance), ears->Right());
}

float AudioSource::GetAudibleVolume() const
{
    if (!IsPlaying() || IsDelayed() || mute_) return 0.0f;
    AudioSystem* sys = AudioSystem::Current();
    if (sys && sys->listenerPaused && !ignoreListenerPause_) return 0.0f;
    return HeardGain();
}

void AudioSource::Advance(float unscaledDelta, bool listenerPaused, AudioMixer* mixer)
{
    if (state_ == State::Paused) return;
    if (listenerPaused && !ignoreListenerPause_) return;
    // Unheard and silent: nothing to advance.
    if (!mixer && state_ != State::Playing && oneShots_.empty()) return;
    // A start in this frame holds back the whole source, one-shots included, until the next.
    if (Time::FrameCount() == startFrame_ || unscaledDelta <= 0) return;

    float gain = 0.0f, gainFrom = 0.0f, pan = 0.0f;
    if (mixer) {
        // A muted source has gain 0, so its sound ramps out over one block while its clocks run on
        // below.
        gain = HeardGain();
        pan = Pan();
        gainFrom = mixGain_ < 0 ? gain : mixGain_;
        mixGain_ = gain;
        for (auto& shot : oneShots_)
            mixer->Mix(*shot.clip, shot.time, 0.0, unscaledDelta, std::fabs(pitch_), false, gainFrom * shot.volumeScale,
                       gain * shot.volumeScale, pan);
    }
    // One-shots run forwards even when the pitch is negative, here as in the mix above.
    for (auto& shot : oneShots_) shot.time += unscaledDelta * std::fabs(pitch_);
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->GetLength(); });

    if (state_ != State::Playing || !clip_) return;
    float dt = unscaledDelta;
    // The delay may end inside a frame: with 0.010 s left of a 0.016 s frame, 0.006 s is played,
    // mixed at an offset of 0.010 s into the block.
    if (delay_ > 0) {
        float used = std::min(delay_, dt);
        delay_ -= used;
        dt -= used;
        if (dt <= 0) return;
    }
    float length = clip_->GetLength();
    if (mixer) mixer->Mix(*clip_, time_, unscaledDelta - dt, dt, pitch_, loop_, gainFrom, gain, pan);
    time_ += dt * pitch_;
    // A clip without length cannot be wrapped by fmod, so the source stops, one-shots included.
    if (length <= 0) {
        Stop();
        return;
    }
    if (time_ >= length || time_ < 0) {
        if (loop_) {
            // In a 2 s clip 2.1 wraps to 0.1, and backwards -0.1 wraps to 1.9.
            time_ = std::fmod(time_, length);
            if (time_ < 0) time_ += length;
        } else {
            // Ended by itself: the one-shots go on, the main voice rewinds.
            state_ = State::Stopped;
            time_ = 0;
            delay_ = 0;
            startFrame_ = -1;
        }
    }
}

void AudioSource::OnEnable()
{
    // Joins the system before playing, so that the source is listed when it starts.
    if (AudioSystem* sys = AudioSystem::Current()) sys->AddSource(this);
    if (playOnAwake_ && clip_ && state_ == State::Stopped) Play();
}

void AudioSource::OnDisable()
{
    // Stopping first leaves the state Stopped, which the playOnAwake test in OnEnable relies on
    // when the component is enabled again.
    Stop();
    if (AudioSystem* sys = AudioSystem::Current()) sys->RemoveSource(this);
}

}  // namespace engine
