/*
 * Runs particle effects as play state plus a list of remaining lifetimes; no positions are kept.
 * OnEnable hands the component to the render system, which calls Simulate to age particles,
 * advance the cycle and emit through Emit. Play, Stop, Pause and Clear act at once on the systems
 * Targets returns. playing_ and paused_ are not true together, and a stopped system still ages the
 * particles it has.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParticleMainModule::Reflect(TypeBuilder<ParticleMainModule>& t)
{
    t.Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("simulationSpeed", &ParticleMainModule::simulationSpeed)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime);
}

void ParticleEmissionModule::Reflect(TypeBuilder<ParticleEmissionModule>& t)
{
    t.Field("enabled", &ParticleEmissionModule::enabled).Field("rateOverTime", &ParticleEmissionModule::rateOverTime);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t)
{
    t.Field("main", &ParticleSystem::main_)
        .Field("emission", &ParticleSystem::emission_)
        .Method("Play", &ParticleSystem::PlayAll)
        .Method("Stop", &ParticleSystem::StopAll)
        .Method("Pause", &ParticleSystem::PauseAll);
}

ParticleSystem::~ParticleSystem()
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->RemoveParticleSystem(this);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren)
{
    if (!withChildren) return {this};
    return GetGameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::PlayAll()
{
    Play(true);
}
void ParticleSystem::StopAll()
{
    Stop(true, false);
}
void ParticleSystem::PauseAll()
{
    Pause(true);
}

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* p : Targets(withChildren)) {
        // Resuming keeps time_ and emitCarry_, while a start from stopped resets both; a system
        // already playing is left alone.
        if (p->paused_) {
            p->paused_ = false;
            p->playing_ = true;
            continue;
        }
        if (!p->playing_) {
            p->playing_ = true;
            p->time_ = 0;
            p->emitCarry_ = 0;
        }
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear)
{
    for (ParticleSystem* p : Targets(withChildren)) {
        p->playing_ = false;
        p->paused_ = false;
        p->time_ = 0;
        p->emitCarry_ = 0;
        if (clear) p->lives_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren)
{
    // A stopped system with living particles can be paused too, which freezes their ageing.
    for (ParticleSystem* p : Targets(withChildren))
        if (p->playing_ || !p->lives_.empty()) {
            p->paused_ = true;
            p->playing_ = false;
        }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* p : Targets(withChildren)) p->lives_.clear();
}

void ParticleSystem::Emit(int count)
{
    // The floor of 0 covers a maxParticles lowered below the living count. With 990 of 1000 alive,
    // a count of 25 adds 10.
    int room = std::max(0, main_.maxParticles - int(lives_.size()));
    for (int i = 0; i < std::min(count, room); ++i) lives_.push_back(main_.startLifetime);
}

bool ParticleSystem::IsEmitting() const
{
    return IsPlaying() && emission_.enabled && (main_.loop || time_ < main_.duration);
}

void ParticleSystem::Simulate()
{
    if (paused_ || !IsActiveAndEnabled()) return;
    float dt = (main_.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * main_.simulationSpeed;
    if (dt <= 0) return;
    // Ageing comes before emission, so the dead free room under maxParticles in the same step and
    // new particles start with their full lifetime.
    for (float& l : lives_) l -= dt;
    std::erase_if(lives_, [](float l) { return l <= 0; });
    if (!playing_) return;
    float emitTime = dt;
    time_ += dt;
    if (time_ >= main_.duration) {
        if (main_.loop) {
            // The overshoot carries into the next cycle: at 4.9 of 5 seconds, a step of 0.3 leaves
            // 0.2. A zero duration is kept from fmod, which would return NaN.
            time_ = main_.duration > 0 ? std::fmod(time_, main_.duration) : 0.0f;
        } else {
            // Only the part of the step inside the cycle emits: 0.1 of that same 0.3 step.
            emitTime = std::max(0.0f, dt - (time_ - main_.duration));
            time_ = main_.duration;
        }
    }
    if (emission_.enabled && emission_.rateOverTime > 0) {
        // Fractions carry over: at 10 per second, two steps of 0.25 emit 2 and then 3. Particles
        // refused by the cap are not carried.
        emitCarry_ += emission_.rateOverTime * emitTime;
        int n = int(std::floor(emitCarry_));
        emitCarry_ -= float(n);
        Emit(n);
    }
    // A one-time system ends once its cycle is over and its last particle has died.
    if (!main_.loop && time_ >= main_.duration && lives_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable()
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->AddParticleSystem(this);
    // This also resumes a paused system, since pausing clears playing_.
    if (main_.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnDisable()
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->RemoveParticleSystem(this);
}

}  // namespace engine
