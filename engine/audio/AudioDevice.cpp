#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <mutex>
#include <vector>

#include "engine/core/LeakCheckPause.h"

namespace engine {

namespace {

// SDL2 is opened when a sound device is first wanted, not linked, so a headless run never loads it
// nor what it pulls in. The table holds the entry points this file calls, under their own names.
#define ENGINE_SDL_AUDIO_FUNCTIONS(X) \
    X(SDL_CloseAudioDevice)           \
    X(SDL_GetCurrentAudioDriver)      \
    X(SDL_GetError)                   \
    X(SDL_GetQueuedAudioSize)         \
    X(SDL_InitSubSystem)              \
    X(SDL_OpenAudioDevice)            \
    X(SDL_PauseAudioDevice)           \
    X(SDL_QueueAudio)                 \
    X(SDL_QuitSubSystem)

struct SdlAudioApi {
#define ENGINE_SDL_AUDIO_ENTRY(name) decltype(&::name) name = nullptr;
    ENGINE_SDL_AUDIO_FUNCTIONS(ENGINE_SDL_AUDIO_ENTRY)
#undef ENGINE_SDL_AUDIO_ENTRY
};

SdlAudioApi sdl;

// Opens SDL2 once per process; false with `error` set when it or an entry point is missing.
bool LoadSdlAudio(std::string& error)
{
    static std::once_flag once;
    static bool ok = false;
    static std::string why;
    std::call_once(once, [] {
        void* library = nullptr;
        for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"}) {
            library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (library) break;
            const char* reason = dlerror();
            why = reason ? reason : std::string("cannot open ") + name;
        }
        if (!library) return;
        SdlAudioApi api;
#define ENGINE_SDL_AUDIO_FIND(name)                                        \
    api.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    if (!api.name) {                                                       \
        why = "no entry point " #name;                                     \
        return;                                                            \
    }
        ENGINE_SDL_AUDIO_FUNCTIONS(ENGINE_SDL_AUDIO_FIND)
#undef ENGINE_SDL_AUDIO_FIND
        sdl = api;
        ok = true;
    });
    if (!ok) error = "no sound: " + why;
    return ok;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int frequency, int channels, std::string& error)
{
    [[maybe_unused]] LeakCheckPause system;
    if (!LoadSdlAudio(error)) return nullptr;
    if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + sdl.SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(channels);
    want.samples = 1024;
    want.callback = nullptr;  // queued, not pulled
    const SDL_AudioDeviceID id = sdl.SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = std::string("no sound device: ") + sdl.SDL_GetError();
        sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = id;
    const char* driver = sdl.SDL_GetCurrentAudioDriver();
    d->driver_ = driver ? driver : "";
    const size_t bytesPerSecond = size_t(frequency) * size_t(channels) * sizeof(float);
    d->maxQueuedBytes_ = bytesPerSecond / 4;
    // A little silence ahead absorbs the jitter of the frames that feed the queue.
    std::vector<float> lead(size_t(frequency / 20) * size_t(channels), 0.0f);
    sdl.SDL_QueueAudio(id, lead.data(), Uint32(lead.size() * sizeof(float)));
    sdl.SDL_PauseAudioDevice(id, 0);
    return d;
}

AudioDevice::~AudioDevice()
{
    [[maybe_unused]] LeakCheckPause system;
    sdl.SDL_CloseAudioDevice(device_);
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Queue(const float* samples, size_t count)
{
    const size_t bytes = count * sizeof(float);
    if (bytes == 0) return;
    if (sdl.SDL_GetQueuedAudioSize(device_) + bytes > maxQueuedBytes_) {
        ++dropped_;
        return;
    }
    sdl.SDL_QueueAudio(device_, samples, Uint32(bytes));
}

}  // namespace engine
