#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// The machine's sound output, through SDL's audio: interleaved float samples queued as the frames
/// make them. The queue is kept short, so the sound stays with the picture: a block that would run it
/// past a quarter of a second is dropped.
class AudioDevice {
public:
    /// Opens the default output at `frequency` Hz with `channels`; null with `error` set when there is
    /// no sound device. The caller owns it.
    static std::unique_ptr<AudioDevice> Open(int frequency, int channels, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Queues `count` interleaved samples for playing.
    void Queue(const float* samples, size_t count);
    /// The name of the driver in use ("pulseaudio", "alsa", "dummy", "disk", ...).
    const std::string& Driver() const { return driver_; }
    /// Blocks dropped because the queue was full.
    int Dropped() const { return dropped_; }

private:
    AudioDevice() = default;
    unsigned device_ = 0;
    size_t maxQueuedBytes_ = 0;
    std::string driver_;
    int dropped_ = 0;
};

}  // namespace engine
