#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

template <class T>
class TypeBuilder;

/// The main settings of a particle system.
struct ParticleMainModule {
    float duration = 5.0f;       ///< seconds of one emission cycle
    bool loop = true;            ///< start the cycle again at its end
    bool playOnAwake = true;     ///< play whenever the component is enabled
    float startLifetime = 5.0f;  ///< seconds each particle lives
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    static void Reflect(TypeBuilder<ParticleMainModule>& t);
};

/// Emission settings: on or off and particles per second.
struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    static void Reflect(TypeBuilder<ParticleEmissionModule>& t);
};

/// A particle effect as state: playing, paused or stopped, emitting at its rate, and the particles
/// alive (by their lifetimes; a renderer draws them as camera-facing quads spreading from the object).
/// Simulated in the render system's update on scaled time (or unscaled with `useUnscaledTime`) times
/// the simulation speed.
class ParticleSystem : public Behaviour {
public:
    static void Reflect(TypeBuilder<ParticleSystem>& t);
    ~ParticleSystem() override;

    ParticleMainModule& Main() { return main_; }
    const ParticleMainModule& Main() const { return main_; }
    ParticleEmissionModule& Emission() { return emission_; }
    const ParticleEmissionModule& Emission() const { return emission_; }

    /// Starts (or continues after Pause) this system and, with `withChildren`, those below it.
    void Play(bool withChildren = true);
    /// Stops emitting (the living particles fade out by age); with `clear` they vanish at once.
    void Stop(bool withChildren = true, bool clear = false);
    /// Holds the simulation where it is.
    void Pause(bool withChildren = true);
    /// Removes every living particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once (capped at maxParticles).
    void Emit(int count);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_; }
    /// Playing and still inside an emission cycle with emission on.
    bool IsEmitting() const;
    /// Playing, paused or with particles alive.
    bool IsAlive() const { return playing_ || paused_ || !lives_.empty(); }
    int GetParticleCount() const { return int(lives_.size()); }
    /// Seconds left per living particle, in emission order.
    const std::vector<float>& Lives() const { return lives_; }
    /// Seconds into the current cycle.
    float GetTime() const { return time_; }

    /// Play, Stop and Pause of the whole hierarchy, for calls by name.
    void PlayAll();
    void StopAll();
    void PauseAll();

    /// Advances one frame (called by the render system).
    void Simulate();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Targets(bool withChildren);

    ParticleMainModule main_;
    ParticleEmissionModule emission_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    std::vector<float> lives_;  // seconds left per particle
};

}  // namespace engine
