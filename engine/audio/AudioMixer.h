#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;

/// Mixes the voices of one frame into a block of stereo samples at 44.1 kHz. The block of a frame of
/// `seconds` holds as many sample frames as keep the total in step with the frames' summed time, so a
/// recording is exactly as long as the run. Voices read their clip with linear interpolation at their
/// pitch; gains ramp across the block from the previous frame's gain to this one's, so volume steps
/// and fades do not click.
class AudioMixer {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    /// Starts the next block, of the frame's `seconds` (below 0 counts as 0), filled with silence.
    void BeginBlock(double seconds);
    /// Adds `duration` seconds of `clip`, starting `offset` seconds into the block, read from clip time
    /// `from` at `pitch` (below 0 backwards); a looping voice wraps at the clip's length, another one
    /// ends there (or at 0 backwards). The gain moves from `gainFrom` to `gainTo` over the block. `pan`
    /// (-1 left .. 1 right) turns down the far side: at 0 both sides play at the gain. A clip without
    /// samples, or a pitch too near 0 to be heard, adds nothing.
    void Mix(AudioClip& clip, double from, double offset, double duration, float pitch, bool loop, float gainFrom,
             float gainTo, float pan = 0.0f);
    /// Bends the block's loud peaks under full scale: samples up to 0.8 stay as they are, louder ones
    /// approach 1 smoothly, so voices that add up past full scale are not clipped. Done once a block.
    void Limit();
    /// The current block: interleaved left and right samples.
    const std::vector<float>& Block() const { return block_; }
    /// Sample frames in the current block.
    size_t BlockFrames() const { return frames_; }
    /// Sample frames of every block begun so far.
    int64_t TotalFrames() const { return total_; }

private:
    std::vector<float> block_;
    size_t frames_ = 0;
    int64_t total_ = 0;
    double time_ = 0.0;  // summed seconds of every block
};

}  // namespace engine
