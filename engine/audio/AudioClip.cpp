#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"

namespace engine {

void AudioClip::Reflect(TypeBuilder<AudioClip>& t)
{
    t.Property("length", &AudioClip::GetLength, &AudioClip::SetLength)
        .Field("channels", &AudioClip::channels_)
        .Field("frequency", &AudioClip::frequency_);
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

int AudioClip::GetSamples() const
{
    return int(std::lround(double(GetLength()) * frequency_));
}

}  // namespace engine
