#pragma once
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A piece of sound known by its name and length. The machine has no sound device, so a clip carries
/// no samples: its length is what playback runs against. Content describes one as
/// {"asset": "AudioClip", "fields": {"length": 2.5}}.
class AudioClip : public Asset {
public:
    static void Reflect(TypeBuilder<AudioClip>& t);

    /// A clip made in code (not from content); `lengthSeconds` below 0 counts as 0. Caller owns it.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int channels = 1,
                                             int frequency = 44100);

    /// Length in seconds (never negative).
    float GetLength() const { return length_ > 0 ? length_ : 0.0f; }
    void SetLength(float seconds) { length_ = seconds > 0 ? seconds : 0.0f; }
    /// Channels of the sound (1 mono, 2 stereo).
    int GetChannels() const { return channels_; }
    /// Sample rate in Hz.
    int GetFrequency() const { return frequency_; }
    /// Samples per channel: length times frequency.
    int GetSamples() const;

private:
    float length_ = 0.0f;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace engine
