#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// Sound as samples: interleaved frames of `channels` floats in -1..1 at `frequency` Hz.
struct PcmSound {
    int channels = 1;
    int frequency = 44100;
    std::vector<float> samples;
    /// Frames (samples per channel).
    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

/// Reading and writing RIFF WAVE files: PCM of 8, 16 or 32 bits, or 32-bit float.
class WavFile {
public:
    /// Largest sound Decode accepts, in frames (ten minutes at 48 kHz); longer files are refused.
    static constexpr size_t kMaxFrames = size_t(48000) * 600;

    /// The sound in `bytes`; a failure names what is wrong (not a WAVE file, a format it cannot read,
    /// a chunk running past the end). A data chunk cut short keeps the whole frames it has.
    static Result<PcmSound> Decode(const std::vector<uint8_t>& bytes);
    /// The 44-byte header of a 16-bit PCM file whose data chunk holds `dataBytes` bytes.
    static std::vector<uint8_t> Header16(int channels, int frequency, uint32_t dataBytes);
    /// `samples` (-1..1, clipped) as little-endian 16-bit PCM.
    static std::vector<uint8_t> Encode16(const float* samples, size_t count);
};

}  // namespace engine
