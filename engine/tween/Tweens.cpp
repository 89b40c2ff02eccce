/*
 * Forwards static calls to the running tween system. Each call looks the system up afresh through
 * TweenSystem::Current() and keeps no pointer, so no state lives here. Objects are passed on as
 * handles, identifiers unchanged. A delayed call is a plain tween core whose completion callback
 * is the payload.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// A null target becomes handle 0 instead of being dereferenced, so the system still receives the
// query.
uint64_t HandleOf(const Object* target)
{
    return target ? target->GetHandle() : 0;
}
}  // namespace

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale)
{
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::Error("Tweens::DelayedCall: no tween system is running; the call was dropped.");
        return {};
    }
    auto core = std::make_unique<detail::TweenCore>();
    // A delay of -2 becomes 0. With 0.0f as the first argument, a NaN delay also gives 0.
    core->duration = std::max(0.0f, delay);
    core->ease = Ease::Linear;
    core->ignoreTimeScale = ignoreTimeScale;
    // The callback runs as the tween's completion, so killing with `complete` true runs it early,
    // while a plain kill drops it.
    core->EnsureExtras().onComplete = std::move(callback);
    return system->Add(std::move(core));
}

int Tweens::KillTarget(const Object* target, bool complete)
{
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillTarget(HandleOf(target), complete) : 0;
}

int Tweens::KillId(const TweenId& id, bool complete)
{
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillId(id, complete) : 0;
}

int Tweens::KillAll(bool complete)
{
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillAll(complete) : 0;
}

int Tweens::CompleteTarget(const Object* target)
{
    TweenSystem* system = TweenSystem::Current();
    return system ? system->CompleteTarget(HandleOf(target)) : 0;
}

int Tweens::CompleteId(const TweenId& id)
{
    TweenSystem* system = TweenSystem::Current();
    return system ? system->CompleteId(id) : 0;
}

bool Tweens::IsTweening(const Object* target, bool playingOnly)
{
    TweenSystem* system = TweenSystem::Current();
    return system && system->IsTweening(HandleOf(target), playingOnly);
}

bool Tweens::IsTweeningId(const TweenId& id, bool playingOnly)
{
    TweenSystem* system = TweenSystem::Current();
    return system && system->IsTweeningId(id, playingOnly);
}

void Tweens::ClearAll()
{
    if (TweenSystem* system = TweenSystem::Current()) system->ClearAll();
}

int Tweens::ActiveCount()
{
    TweenSystem* system = TweenSystem::Current();
    return system ? system->ActiveCount() : 0;
}

Ease Tweens::DefaultEase()
{
    TweenSystem* system = TweenSystem::Current();
    // The fallback matches the initial value of TweenSystem::defaultEase_; change both together.
    return system ? system->DefaultEase() : Ease::OutQuad;
}

void Tweens::SetDefaultEase(Ease ease)
{
    // Without a system the ease is not remembered: a system created later starts from its own
    // default.
    if (TweenSystem* system = TweenSystem::Current()) system->SetDefaultEase(ease);
}

}  // namespace engine
