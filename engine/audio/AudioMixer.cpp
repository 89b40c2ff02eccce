/*
 * Turns the voices of one frame into a block of interleaved stereo floats. BeginBlock must come
 * first, since it sizes and silences the block that Mix adds to; Limit then runs over the finished
 * sum, because it can only judge a peak once the voices are in. The running time and frame total
 * outlive the block and decide how long the next one is.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

void AudioMixer::BeginBlock(double seconds)
{
    // Written as a negated test so that NaN also becomes 0 instead of spoiling the running sum.
    if (!(seconds > 0)) seconds = 0;
    time_ += seconds;
    // Rounding the sum, not each frame, stops errors piling up: frames of 1/144 s are 306.25
    // samples long, so four blocks vary in size but total 1225.
    const int64_t end = int64_t(std::llround(time_ * kFrequency));
    frames_ = size_t(std::max<int64_t>(0, end - total_));
    total_ += int64_t(frames_);
    block_.assign(frames_ * kChannels, 0.0f);
}

void AudioMixer::Mix(AudioClip& clip, double from, double offset, double duration, float pitch, bool loop,
                     float gainFrom, float gainTo, float pan)
{
    if (frames_ == 0 || std::fabs(pitch) < 0.01f || (gainFrom <= 0 && gainTo <= 0)) return;
    const double length = clip.GetLength();
    const std::vector<float>& pcm = clip.PcmData();
    const int channels = clip.GetChannels();
    if (pcm.empty() || length <= 0 || channels < 1) return;
    const size_t clipFrames = pcm.size() / size_t(channels);
    const double rate = clip.GetFrequency();

    const size_t first = std::min(frames_, size_t(std::max(0.0, std::round(offset * kFrequency))));
    const size_t count = std::min(frames_ - first, size_t(std::max(0.0, std::round(duration * kFrequency))));
    const double step = double(pitch) / kFrequency;
    const int right = channels > 1 ? 1 : 0;
    pan = std::clamp(pan, -1.0f, 1.0f);
    const float toLeft = std::min(1.0f, 1.0f - pan), toRight = std::min(1.0f, 1.0f + pan);
    auto at = [&](size_t frame, int channel) {
        if (frame >= clipFrames) {
            // Past the last sample a clip rings on only into its neighbour: the interpolation's end.
            if (!loop && frame > clipFrames) return 0.0f;
            // A looping clip blends its last sample into its first; another one holds its last
            // sample.
            frame = loop ? frame % clipFrames : clipFrames - 1;
        }
        return pcm[frame * size_t(channels) + size_t(channel)];
    };
    for (size_t k = 0; k < count; ++k) {
        double t = from + double(k) * step;
        if (loop) {
            // fmod keeps the sign, so -0.25 in a 2 s clip becomes 1.75 after the correction.
            t = std::fmod(t, length);
            if (t < 0) t += length;
        } else if (t < 0 || t > length || (t == length && pitch > 0)) {
            // Exactly at the end a backwards voice may still read, since that is where it starts.
            break;
        }
        const double pos = t * rate;
        const size_t i = size_t(pos);
        const float frac = float(pos - double(i));
        const size_t o = first + k;
        // The ramp follows the place in the block, not in the voice, so a late start joins it
        // midway and the last frame lands on gainTo.
        const float gain = gainFrom + (gainTo - gainFrom) * float(double(o + 1) / double(frames_));
        const float l = at(i, 0) + (at(i + 1, 0) - at(i, 0)) * frac;
        const float r = right ? at(i, right) + (at(i + 1, right) - at(i, right)) * frac : l;
        block_[o * 2] += l * gain * toLeft;
        block_[o * 2 + 1] += r * gain * toRight;
    }
}

void AudioMixer::Limit()
{
    constexpr float knee = 0.8f, room = 1.0f - knee;
    for (float& x : block_) {
        const float a = std::fabs(x);
        // A sum of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95; the curve leaves the knee at slope
        // 1, so there is no kink.
        if (a > knee) x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
    }
}

}  // namespace engine
