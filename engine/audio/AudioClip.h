#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A piece of sound known by its name and length, with its samples in a WAV file under the content's
/// resources folder: {"asset": "AudioClip", "fields": {"length": 2.5, "wav": "Audio/Horn.wav"}}.
/// Playback runs against the length; the samples are read only when something mixes the clip (a run
/// that plays or records sound), so silent headless runs never decode audio.
class AudioClip : public Asset {
public:
    static void Reflect(TypeBuilder<AudioClip>& t);

    /// A clip made in code (not from content); `lengthSeconds` below 0 counts as 0. Caller owns it.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int channels = 1,
                                             int frequency = 44100);
    /// A clip holding `samples` (interleaved, -1..1); its length is theirs. Caller owns it.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency);

    /// Length in seconds (never negative).
    float GetLength() const { return length_ > 0 ? length_ : 0.0f; }
    void SetLength(float seconds) { length_ = seconds > 0 ? seconds : 0.0f; }
    /// Channels of the sound (1 mono, 2 stereo).
    int GetChannels() const { return channels_; }
    /// Sample rate in Hz.
    int GetFrequency() const { return frequency_; }
    /// Samples per channel: length times frequency.
    int GetSamples() const;

    /// The WAV file's path under the resources folder ("" for none).
    const std::string& GetWav() const { return wav_; }
    /// Names the WAV file; nothing is read until the samples are asked for.
    void SetWav(std::string path);
    /// The interleaved samples, read from the WAV file on the first call (empty when there is none or it
    /// cannot be read, which logs once). Channels and frequency then follow the file.
    const std::vector<float>& PcmData();

private:
    float length_ = 0.0f;
    int channels_ = 1;
    int frequency_ = 44100;
    std::string wav_;
    bool loaded_ = false;
    std::vector<float> pcm_;
};

}  // namespace engine
