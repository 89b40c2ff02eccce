#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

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

void AudioSystem::OnUpdate()
{
    float dt = Time::UnscaledDeltaTime();
    // Index loops: advancing never adds sources, but managers may start new ones while they tick.
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].Get()) s->Advance(dt, listenerPaused);
    for (size_t i = 0; i < managers_.size(); ++i)
        if (AudioManager* m = managers_[i].Get()) m->Tick(dt);
    Compact(sources_);
    Compact(managers_);
    Compact(listeners_);
}

void AudioSystem::AddSource(AudioSource* source)
{
    for (auto& r : sources_)
        if (r.Get() == source) return;
    sources_.emplace_back(source);
}

void AudioSystem::RemoveSource(AudioSource* source)
{
    for (auto& r : sources_)
        if (r.Get() == source) r.Reset();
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
}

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

std::vector<AudioSource*> AudioSystem::Sources() const
{
    std::vector<AudioSource*> out;
    for (auto& r : sources_)
        if (AudioSource* s = r.Get()) out.push_back(s);
    return out;
}

}  // namespace engine
