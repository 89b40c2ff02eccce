#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"

namespace engine {

class AudioDevice;
class AudioListener;
class AudioManager;
class AudioMixer;
class AudioSource;

/// The audio room's part of the frame. In OnUpdate (after Update, delayed calls and routines) it first
/// advances every enabled audio source by the frame's unscaled time, then lets each audio manager run its
/// fades, followers and playlists. Also holds the listener's volume and pause for this engine.
/// While nothing is mixed only sounding sources change as time passes, so only those are advanced:
/// the list of them is taken again whenever a source starts (AudioSource::Starts) or is added.
///
/// Sound is mixed only while something takes it: the sound device (OpenDevice) or a recording
/// (CaptureTo). Without either, nothing is mixed and no clip's samples are read.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    /// The audio system of the running engine, or null when none is installed.
    static AudioSystem* Current();

    void OnUpdate() override;

    /// Records the mix, from the next frame on, into a 16-bit stereo 44.1 kHz WAV file at `path`
    /// (replaced). Fails, naming the path, when the file cannot be written.
    Status CaptureTo(const std::string& path);
    /// Plays the mix through the machine's sound device; fails with the reason when there is none.
    Status OpenDevice();
    /// Finishes the recording (its header then tells its length) and closes the sound device.
    void CloseOutputs();
    /// True while a device or a recording takes the mix.
    bool Mixing() const;
    /// Seconds of sound recorded so far.
    double CapturedSeconds() const;
    /// The open sound device's driver name, "" without a device.
    std::string DeviceDriver() const;

    /// Registration of live sources, listeners and managers; called by those components.
    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    void AddManager(AudioManager* manager);
    void RemoveManager(AudioManager* manager);

    /// The first enabled listener, or null.
    AudioListener* ActiveListener() const;
    /// The first enabled audio manager, or null.
    AudioManager* ActiveManager() const;
    /// Every enabled source (for tests and tools; not owned).
    std::vector<AudioSource*> Sources() const;

    /// Master volume of everything heard (0..1).
    float listenerVolume = 1.0f;
    /// While set, sources that do not ignore it stand still.
    bool listenerPaused = false;
    /// Set once the missing-manager warning has been written, so it is written once per run.
    bool warnedNoManager = false;

private:
    struct Capture;
    void Deliver();
    template <class T>
    static void Compact(std::vector<Ref<T>>& list);
    std::vector<Ref<AudioSource>> sources_;
    // The sources that sounded when last looked at, while nothing is mixed; valid while
    // AudioSource::Starts() is soundingStarts_ and no source was added since.
    std::vector<Ref<AudioSource>> sounding_;
    uint64_t soundingStarts_ = 0;
    bool soundingValid_ = false;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<Ref<AudioManager>> managers_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<Capture> capture_;
    std::unique_ptr<AudioDevice> device_;
    bool removed_ = false;  // an entry was reset since the lists were last compacted
};

}  // namespace engine
