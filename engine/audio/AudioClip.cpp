/*
 * Holds a sound's length and format and puts off reading its samples until they are first asked
 * for. A clip comes from content, from Create or from FromSamples, and PcmData does the file work
 * once per SetWav, with loaded_ recording that the attempt was made.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/WavFile.h"
#include "engine/core/Application.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void AudioClip::Reflect(TypeBuilder<AudioClip>& t)
{
    t.Property("length", &AudioClip::GetLength, &AudioClip::SetLength)
        .Field("channels", &AudioClip::channels_)
        .Field("frequency", &AudioClip::frequency_)
        .Property("wav", &AudioClip::GetWav, &AudioClip::SetWav);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int channels, int frequency)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->SetLength(lengthSeconds);
    clip->channels_ = channels > 0 ? channels : 1;
    clip->frequency_ = frequency > 0 ? frequency : 44100;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency)
{
    // Create runs first because it replaces a channel count or frequency of 0 or less, and the
    // next line divides by both. For 88200 stereo samples at 44100 Hz that gives 44100 per
    // channel, so 1 second.
    auto clip = Create(std::move(name), 0.0f, channels, frequency);
    clip->SetLength(float(double(samples.size() / size_t(clip->channels_)) / clip->frequency_));
    clip->pcm_ = std::move(samples);
    clip->loaded_ = true;
    return clip;
}

int AudioClip::GetSamples() const
{
    return int(std::lround(double(GetLength()) * frequency_));
}

void AudioClip::SetWav(std::string path)
{
    wav_ = std::move(path);
    loaded_ = false;
    pcm_.clear();
}

const std::vector<float>& AudioClip::PcmData()
{
    if (loaded_) return pcm_;
    // Set before the attempt, so a file that fails is not read and logged again on each call;
    // SetWav clears it.
    loaded_ = true;
    if (wav_.empty()) return pcm_;
    const std::string who = "AudioClip '" + name + "': ";
    if (wav_.find("..") != std::string::npos || wav_.front() == '/') {
        Log::Error(who + "the sound file '" + wav_ + "' must stay inside the resources folder; it plays silent.");
        return pcm_;
    }
    const std::string file = Application::DataPath() + "/resources/" + wav_;
    auto bytes = FileReader::ReadBytes(file, size_t(64) << 20);
    if (!bytes) {
        Log::Error(who + "cannot read " + file + ": " + bytes.error() + "; it plays silent.");
        return pcm_;
    }
    auto sound = WavFile::Decode(bytes.value());
    if (!sound) {
        Log::Error(who + file + " is not a sound it can play (" + sound.error() + "); it plays silent.");
        return pcm_;
    }
    // The file's format replaces the clip's, but length_ stays as it was set, so GetSamples then
    // counts that length at the file's rate.
    channels_ = sound->channels;
    frequency_ = sound->frequency;
    pcm_ = std::move(sound->samples);
    return pcm_;
}

}  // namespace engine
