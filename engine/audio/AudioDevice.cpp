#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

namespace {

// The audio drivers keep some allocations for the life of the process; under the leak checker they
// are kept off the report.
struct SystemCalls {
#if defined(__SANITIZE_ADDRESS__)
    SystemCalls()
    {
        __lsan_disable();
    }
    ~SystemCalls()
    {
        __lsan_enable();
    }
#else
    SystemCalls() = default;
#endif
    SystemCalls(const SystemCalls&) = delete;
    SystemCalls& operator=(const SystemCalls&) = delete;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int frequency, int channels, std::string& error)
{
    [[maybe_unused]] SystemCalls system;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(channels);
    want.samples = 1024;
    want.callback = nullptr;  // queued, not pulled
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    d->driver_ = driver ? driver : "";
    const size_t bytesPerSecond = size_t(frequency) * size_t(channels) * sizeof(float);
    d->maxQueuedBytes_ = bytesPerSecond / 4;
    // A little silence ahead absorbs the jitter of the frames that feed the queue.
    std::vector<float> lead(size_t(frequency / 20) * size_t(channels), 0.0f);
    SDL_QueueAudio(id, lead.data(), Uint32(lead.size() * sizeof(float)));
    SDL_PauseAudioDevice(id, 0);
    return d;
}

AudioDevice::~AudioDevice()
{
    [[maybe_unused]] SystemCalls system;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Queue(const float* samples, size_t count)
{
    const size_t bytes = count * sizeof(float);
    if (bytes == 0) return;
    if (SDL_GetQueuedAudioSize(device_) + bytes > maxQueuedBytes_) {
        ++dropped_;
        return;
    }
    SDL_QueueAudio(device_, samples, Uint32(bytes));
}

}  // namespace engine
