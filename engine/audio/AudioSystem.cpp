/*
 * Drives audio once per frame and holds the lists of sources, listeners and managers. With a
 * device or recording open there is a mixer: OnUpdate begins a block, lets every source add to it,
 * and Deliver limits it and hands it to the outputs. Without one, only sources known to be
 * sounding are advanced, from a list rebuilt when a source is added or the shared start counter
 * moves. Managers tick after the sources in both cases. Removal only empties an entry, and the
 * lists are compacted at the end of the update, so indexes stay valid during it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <fstream>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The WAV file the mix is recorded into: written as it goes, its header rewritten with the length
// at the end (a run cut short leaves a file whose header says nothing was recorded).
struct AudioSystem::Capture {
    std::ofstream out;
    std::string path;
    // Bytes of sample data written so far, without the header.
    uint64_t dataBytes = 0;
    bool failed = false;
};

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem()
{
    CloseOutputs();
}

Status AudioSystem::CaptureTo(const std::string& path)
{
    // Built aside and moved into place once the header is written, so a failure leaves the capture
    // member as it was.
    auto c = std::make_unique<Capture>();
    c->path = path;
    c->out.open(path, std::ios::binary | std::ios::trunc);
    const std::vector<uint8_t> header = WavFile::Header16(AudioMixer::kChannels, AudioMixer::kFrequency, 0);
    c->out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    if (!c->out) return Status::Fail("cannot write the sound file " + path);
    capture_ = std::move(c);
    // Device and recording share one mixer, and its existence is what switches OnUpdate to mixing.
    if (!mixer_) mixer_ = std::make_unique<AudioMixer>();
    return Status::Ok();
}

Status AudioSystem::OpenDevice()
{
    std::string error;
    device_ = AudioDevice::Open(AudioMixer::kFrequency, AudioMixer::kChannels, error);
    if (!device_) return Status::Fail(error);
    if (!mixer_) mixer_ = std::make_unique<AudioMixer>();
    return Status::Ok();
}

// Also run by the destructor; each output is checked or reset on its own, so a second call finds
// nothing left to do.
void AudioSystem::CloseOutputs()
{
    device_.reset();
    if (capture_) {
        Capture& c = *capture_;
        // The sizes of a RIFF file are 32 bits: a longer recording says as much as fits.
        const uint32_t bytes = uint32_t(std::min<uint64_t>(c.dataBytes, 0xFFFFFFFFu - 36));
        const std::vector<uint8_t> header = WavFile::Header16(AudioMixer::kChannels, AudioMixer::kFrequency, bytes);
        // The final header replaces the one written at the start, in the same place, so the
        // samples after it stay untouched.
        c.out.seekp(0);
        c.out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
        // Closed before the check, because buffered data may fail to reach the disk only now.
        c.out.close();
        if (!c.out || c.failed) Log::Error("The sound file " + c.path + " could not be written whole.");
        capture_.reset();
    }
    mixer_.reset();
}

bool AudioSystem::Mixing() const
{
    return mixer_ != nullptr;
}

double AudioSystem::CapturedSeconds() const
{
    // A sample takes 2 bytes, so 176400 bytes make one second of stereo.
    return capture_ ? double(capture_->dataBytes) / (AudioMixer::kChannels * 2) / AudioMixer::kFrequency : 0.0;
}

std::string AudioSystem::DeviceDriver() const
{
    return device_ ? device_->Driver() : std::string();
}

// Needs a mixer, so OnUpdate calls it only in its mixing branch. Limiting comes first so that both
// outputs get the same finished block.
void AudioSystem::Deliver()
{
    mixer_->Limit();
    const std::vector<float>& block = mixer_->Block();
    if (block.empty()) return;
    if (device_) device_->Queue(block.data(), block.size());
    // After a failed write nothing more is recorded, but the device goes on playing.
    if (capture_ && !capture_->failed) {
        const std::vector<uint8_t> bytes = WavFile::Encode16(block.data(), block.size());
        capture_->out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!capture_->out) {
            capture_->failed = true;
            Log::Error("Recording the sound into " + capture_->path + " failed; the recording stops here.");
        } else {
            capture_->dataBytes += bytes.size();
        }
    }
}

AudioSystem* AudioSystem::Current()
{
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

template <class T>
void AudioSystem::Compact(std::vector<Ref<T>>& list)
{
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

// Sources go before managers, and the block is delivered in between, so a sound started by a
// manager's tick enters the mix in the next frame at the earliest.
void AudioSystem::OnUpdate()
{
    float dt = Time::UnscaledDeltaTime();
    AudioMixer* mixer = mixer_.get();
    if (mixer) mixer->BeginBlock(dt);
    // Index loops: advancing never adds sources, but managers may start new ones while they tick.
    // Lists are compacted only when a gone entry was seen.
    bool gone = false;
    if (mixer) {
        // The list of sounding sources is not kept up while mixing, so it must be rebuilt once the
        // mixer is gone.
        soundingValid_ = false;
        for (size_t i = 0; i < sources_.size(); ++i) {
            if (AudioSource* s = sources_[i].Get())
                s->Advance(dt, listenerPaused, mixer);
            else
                gone = true;
        }
        Deliver();
    } else {
        // Unmixed, a source that does not sound has nothing to advance, and only a start makes one sound.
        if (!soundingValid_ || soundingStarts_ != AudioSource::Starts()) {
            // Sources that stop need no rebuild, since the loop below drops them; only a start can
            // bring in one that is not listed.
            sounding_.clear();
            for (const Ref<AudioSource>& r : sources_) {
                if (AudioSource* s = r.Get()) {
                    if (s->IsPlaying()) sounding_.push_back(r);
                } else {
                    gone = true;
                }
            }
            soundingStarts_ = AudioSource::Starts();
            soundingValid_ = true;
        }
        size_t kept = 0;
        for (size_t i = 0; i < sounding_.size(); ++i) {
            AudioSource* s = sounding_[i].Get();
            if (!s) continue;
            s->Advance(dt, listenerPaused, nullptr);
            // Survivors move down over dropped entries in the same pass, keeping their order; kept
            // never passes i, so no unread entry is overwritten.
            if (s->IsPlaying()) sounding_[kept++] = sounding_[i];
        }
        sounding_.resize(kept);
    }
    for (size_t i = 0; i < managers_.size(); ++i) {
        if (AudioManager* m = managers_[i].Get())
            m->Tick(dt);
        else
            gone = true;
    }
    // A ticking manager may have stopped (and so removed) a source already passed.
    if (gone || removed_) {
        Compact(sources_);
        Compact(managers_);
        removed_ = false;
    }
    // Done every frame, as removing a listener does not set the flag used for the other lists.
    Compact(listeners_);
}

void AudioSystem::AddSource(AudioSource* source)
{
    // A source already listed is not added twice, as it would then advance twice per frame.
    for (auto& r : sources_)
        if (r.Get() == source) return;
    sources_.emplace_back(source);
    soundingValid_ = false;
}

void AudioSystem::RemoveSource(AudioSource* source)
{
    // The entry is emptied, not erased, because this can run while OnUpdate walks the list; the
    // flag has it compacted later.
    for (auto& r : sources_)
        if (r.Get() == source) r.Reset();
    removed_ = true;
}

void AudioSystem::AddListener(AudioListener* listener)
{
    for (auto& r : listeners_)
        if (r.Get() == listener) return;
    listeners_.emplace_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener)
{
    for (auto& r : listeners_)
        if (r.Get() == listener) r.Reset();
}

void AudioSystem::AddManager(AudioManager* manager)
{
    for (auto& r : managers_)
        if (r.Get() == manager) return;
    managers_.emplace_back(manager);
}

void AudioSystem::RemoveManager(AudioManager* manager)
{
    for (auto& r : managers_)
        if (r.Get() == manager) r.Reset();
    removed_ = true;
}

// Listeners keep the order in which they were added, so the earliest one that is enabled wins, and
// the next takes over when it is disabled.
AudioListener* AudioSystem::ActiveListener() const
{
    for (auto& r : listeners_)
        if (AudioListener* l = r.Get(); l && l->IsActiveAndEnabled()) return l;
    return nullptr;
}

AudioManager* AudioSystem::ActiveManager() const
{
    for (auto& r : managers_)
        if (AudioManager* m = r.Get(); m && m->IsActiveAndEnabled()) return m;
    return nullptr;
}

// Returns a snapshot of plain pointers: it does not change with later additions or removals, and
// it does not keep the sources alive.
std::vector<AudioSource*> AudioSystem::Sources() const
{
    std::vector<AudioSource*> out;
    for (auto& r : sources_)
        if (AudioSource* s = r.Get()) out.push_back(s);
    return out;
}

}  // namespace engine
