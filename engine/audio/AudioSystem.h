#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioListener;
class AudioManager;
class AudioSource;

/// The audio room's part of the frame. In OnUpdate (after Update, delayed calls and routines) it first
/// advances every enabled audio source by the frame's unscaled time, then lets each audio manager run its
/// fades, followers and playlists. Also holds the listener's volume and pause for this engine.
class AudioSystem : public EngineSystem {
public:
    /// The audio system of the running engine, or null when none is installed.
    static AudioSystem* Current();

    void OnUpdate() override;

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
    template <class T>
    static void Compact(std::vector<Ref<T>>& list);
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<Ref<AudioManager>> managers_;
};

}  // namespace engine
