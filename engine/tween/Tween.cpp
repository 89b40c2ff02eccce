/*
 * Creates tweens and steers them through weak handles. A factory checks that a tween system runs
 * and that both callables are set, builds the matching core, and gives it to the system, which
 * owns it and hands back an index and serial. Later calls look the core up again from that pair,
 * so a handle whose tween is gone finds null and does nothing. Settings and callbacks write
 * straight into the core, while restarting, completing and killing are passed to the system. Calls
 * that would disturb a sequence's timing go through Controllable, which refuses tweens placed in
 * one.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/ShakeTweener.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

// Keeps the handle instead of the pointer, so comparing identifiers never touches the object, even
// after it is destroyed. Null becomes 0, which IsEmpty reads as no identifier.
TweenId::TweenId(const Object* object) : object_(object ? object->GetHandle() : 0) {}

namespace {

// Returns null after logging an error; a factory must then return an empty handle. `what` names
// that factory in the log.
TweenSystem* SystemFor(const char* what)
{
    TweenSystem* system = TweenSystem::Current();
    if (!system) Log::Error(std::string(what) + ": no tween system is running; nothing was made.");
    return system;
}

// Last step shared by the factories. Duration and target are filled in while the core is still
// held here, since ownership passes to the system with Add. A negative duration becomes 0, and a
// null target is stored as handle 0.
template <class Core>
Tween AddCore(TweenSystem& system, std::unique_ptr<Core> core, Object* target, float duration)
{
    core->duration = std::max(0.0f, duration);
    core->cold->targetHandle = target ? target->GetHandle() : 0;
    return system.Add(std::move(core));
}

template <class T>
Tween MakeValue(Object* target, std::function<T()> getter, detail::TweenSetter<T> setter, T endValue, float duration)
{
    TweenSystem* system = SystemFor("Tween::To");
    if (!system) return {};
    // Refused here because an empty callable would otherwise fail only later, inside an update,
    // far from the call that passed it.
    if (!getter || !setter) {
        Log::Warning("Tween::To: a getter and a setter are needed; nothing was made.");
        return {};
    }
    auto core = std::make_unique<detail::ValueTweener<T>>(std::move(getter), std::move(setter), endValue);
    return AddCore(*system, std::move(core), target, duration);
}

}  // namespace

// ---------------------------------------------------------------- creation

Tween Tween::Make(Object* target, std::function<float()> getter, detail::TweenSetter<float> setter, float endValue,
                  float duration)
{
    // Tween::To reaches this overload by the exact type of the wrapped getter, so the getter
    // decides the value type, not the end value: a float getter with an end value of 1 is tweened
    // as float.
    return MakeValue<float>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Make(Object* target, std::function<int()> getter, detail::TweenSetter<int> setter, int endValue,
                  float duration)
{
    return MakeValue<int>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Make(Object* target, std::function<Vector2()> getter, detail::TweenSetter<Vector2> setter,
                  Vector2 endValue, float duration)
{
    return MakeValue<Vector2>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Make(Object* target, std::function<Vector3()> getter, detail::TweenSetter<Vector3> setter,
                  Vector3 endValue, float duration)
{
    return MakeValue<Vector3>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Make(Object* target, std::function<Vector4()> getter, detail::TweenSetter<Vector4> setter,
                  Vector4 endValue, float duration)
{
    return MakeValue<Vector4>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Make(Object* target, std::function<Color()> getter, detail::TweenSetter<Color> setter, Color endValue,
                  float duration)
{
    return MakeValue<Color>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Make(Object* target, std::function<Quaternion()> getter, detail::TweenSetter<Quaternion> setter,
                  Quaternion endValue, float duration)
{
    return MakeValue<Quaternion>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::ToEuler(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     Vector3 endEuler, float duration, RotateMode mode)
{
    TweenSystem* system = SystemFor("Tween::ToEuler");
    if (!system) return {};
    if (!getter || !setter) {
        Log::Warning("Tween::ToEuler: a getter and a setter are needed; nothing was made.");
        return {};
    }
    // The mode is stored in the core rather than applied to the angles here, as the start angles
    // are read only when the tween starts.
    auto core = std::make_unique<detail::RotationTweener>(std::move(getter), std::move(setter), endEuler, mode);
    return AddCore(*system, std::move(core), target, duration);
}

Tween Tween::Shake(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
{
    TweenSystem* system = SystemFor("Tween::Shake");
    if (!system) return {};
    if (!getter || !setter) {
        Log::Warning("Tween::Shake: a getter and a setter are needed; nothing was made.");
        return {};
    }
    // The seed is taken after the checks, so a refused call uses none up and the sequence of later
    // shakes stays the same.
    auto core = std::make_unique<detail::ShakeTweener>(std::move(getter), std::move(setter), strength, vibrato,
                                                       randomness, fadeOut, system->NextShakeSeed());
    // Waypoints are spaced evenly over the eased fraction, so Linear keeps the direction changes
    // at equal time steps; another ease would crowd them together at one end. A later SetEase can
    // still replace it.
    core->ease = Ease::Linear;
    core->snapping = snapping;
    return AddCore(*system, std::move(core), target, duration);
}

// ---------------------------------------------------------------- lookup

detail::TweenCore* Tween::Core() const
{
    // Serial 0 marks a default-made handle, which is answered without asking for the system.
    if (serial_ == 0) return nullptr;
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Resolve(index_, serial_) : nullptr;
}

// Returns null both for a dead handle, silently, and for a tween owned by a sequence, with a
// warning naming `operation`. Callers treat the two alike and leave the tween untouched.
detail::TweenCore* Tween::Controllable(const char* operation) const
{
    detail::TweenCore* core = Core();
    if (core && core->Owner()) {
        Log::Warning(std::string("Tween::") + operation +
                     ": the tween is placed in a sequence and follows it; control the sequence instead.");
        return nullptr;
    }
    return core;
}

// ---------------------------------------------------------------- settings

Tween& Tween::SetDelay(float seconds)
{
    // Once the tween has started the call is ignored without a warning. The delay is part of the
    // tween's position, as Elapsed shows by subtracting it, so changing it midway would shift the
    // time already played.
    if (detail::TweenCore* core = Controllable("SetDelay"); core && !core->started)
        core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (detail::TweenCore* core = Controllable("SetLoops")) {
        // Stored as -1 or a count of at least 1: -5 becomes -1, 0 becomes 1, 3 stays 3. Duration
        // relies on a negative count meaning endless.
        core->cold->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    // Passing the default shape explicitly also clears an overshoot or period set by an earlier
    // call.
    return SetEase(ease, Easing::DefaultOvershoot, 0.0f);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period)
{
    if (detail::TweenCore* core = Core()) {
        core->curved = false;
        // The default is looked up now and stored, so changing the system's default later leaves
        // this tween as it is.
        if (ease == Ease::Unset) {
            TweenSystem* system = TweenSystem::Current();
            ease = system ? system->DefaultEase() : Ease::OutQuad;
        }
        core->ease = ease;
        // The default shape needs no extras.
        if (core->cold->extras || overshootOrAmplitude != Easing::DefaultOvershoot || period != 0.0f) {
            // Extras that already exist must be overwritten even with default values: after
            // SetEase(Ease::OutBack, 3), a plain SetEase(Ease::OutBack) would otherwise keep the
            // overshoot of 3. Dropping the curve frees the copy made by the curve overload.
            auto& extras = core->EnsureExtras();
            extras.curve.reset();
            extras.overshoot = overshootOrAmplitude;
            extras.period = period;
        }
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve)
{
    if (detail::TweenCore* core = Core()) {
        // The tween owns its copy, so the caller's curve may change or go away afterwards.
        core->EnsureExtras().curve = std::make_unique<AnimationCurve>(curve);
        core->curved = true;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale)
{
    if (detail::TweenCore* core = Core()) core->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale)
{
    if (detail::TweenCore* core = Core()) {
        core->updateType = type;
        core->ignoreTimeScale = ignoreTimeScale;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (detail::TweenCore* core = Core(); core && !core->started) {
        core->relative = relative;
        // A from-tween has already written its from value, and that value depends on `relative`,
        // so it has to be worked out again at once rather than at the start.
        if (core->isFrom) core->RefreshFrom();
    }
    return *this;
}

Tween& Tween::From(bool relative)
{
    // A dead handle passes silently; the warning is for a live tween that refuses, such as a shake
    // or one already started. The tween then carries on as it was.
    if (detail::TweenCore* core = Core(); core && !core->MakeFrom(relative))
        Log::Warning("Tween::From: only a value tween that has not started can become a from-tween.");
    return *this;
}

Tween& Tween::SetSnapping(bool snapping)
{
    if (detail::TweenCore* core = Core()) core->snapping = snapping;
    return *this;
}

Tween& Tween::SetId(TweenId id)
{
    if (detail::TweenCore* core = Core()) core->EnsureExtras().id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Object* target)
{
    if (detail::TweenCore* core = Core()) {
        core->cold->targetHandle = target ? target->GetHandle() : 0;
        // The new target has not been looked at yet.
        if (TweenSystem* system = TweenSystem::Current()) system->ForgetTargetsSeen();
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (detail::TweenCore* core = Core()) core->autoKill = autoKill;
    return *this;
}

// ---------------------------------------------------------------- callbacks

Tween& Tween::OnStart(std::function<void()> callback)
{
    // Extras are created on first need, so a tween without callbacks, identifier or special ease
    // does without them. Assigning replaces the earlier callback.
    if (detail::TweenCore* core = Core()) core->EnsureExtras().onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (detail::TweenCore* core = Core()) core->SetUpdateCallback(std::move(callback));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback)
{
    if (detail::TweenCore* core = Core()) core->EnsureExtras().onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (detail::TweenCore* core = Core()) core->EnsureExtras().onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback)
{
    if (detail::TweenCore* core = Core()) core->EnsureExtras().onKill = std::move(callback);
    return *this;
}

// ---------------------------------------------------------------- control

Tween& Tween::Play()
{
    // Lifts a pause only. A tween that has completed and was kept stays complete; Restart is what
    // plays it again.
    if (detail::TweenCore* core = Controllable("Play")) core->playing = true;
    return *this;
}

Tween& Tween::Pause()
{
    if (detail::TweenCore* core = Controllable("Pause")) core->playing = false;
    return *this;
}

Tween& Tween::Restart(bool includeDelay)
{
    // Current() needs no null test here or in Complete and Kill: Controllable has just found the
    // core through that same system.
    if (detail::TweenCore* core = Controllable("Restart")) TweenSystem::Current()->Restart(*core, includeDelay);
    return *this;
}

void Tween::Complete()
{
    if (detail::TweenCore* core = Controllable("Complete")) TweenSystem::Current()->Complete(*core);
}

void Tween::Kill(bool complete)
{
    if (detail::TweenCore* core = Controllable("Kill")) TweenSystem::Current()->Kill(*core, complete, true);
}

// ---------------------------------------------------------------- queries

bool Tween::IsActive() const
{
    return Core() != nullptr;
}

bool Tween::IsPlaying() const
{
    const detail::TweenCore* core = Core();
    // `playing` records only whether the tween is paused, so completion is tested separately for
    // finished tweens kept with auto-kill off.
    return core && core->playing && !core->completed;
}

bool Tween::IsComplete() const
{
    const detail::TweenCore* core = Core();
    return core && core->completed;
}

bool Tween::IsInSequence() const
{
    const detail::TweenCore* core = Core();
    return core && core->Owner();
}

float Tween::Elapsed(bool includeLoops) const
{
    const detail::TweenCore* core = Core();
    if (!core) return 0.0f;
    // Position counts from before the delay: with a delay of 1, position 0.4 gives 0 and position
    // 4.5 gives 3.5 seconds played.
    const double played = std::max(0.0, core->position - double(core->delay));
    // Caps the time at the end of the last pass, in case the position has run beyond it.
    if (includeLoops) return float(std::min(played, core->Span() - double(core->delay)));
    if (core->duration <= 0.0f) return 0.0f;
    // Must come before the remainder: three passes of 2 seconds end at 6, and 6 mod 2 would report
    // 0 instead of a full pass. In mid-play, 3.5 seconds gives 1.5. The zero-duration test above
    // keeps fmod from dividing by zero.
    if (core->completed) return core->duration;
    return float(std::fmod(played, double(core->duration)));
}

float Tween::Duration(bool includeLoops) const
{
    const detail::TweenCore* core = Core();
    if (!core) return 0.0f;
    if (!includeLoops) return core->duration;
    // Tested before multiplying, so an endless tween answers exactly -1 whatever its duration; 2
    // seconds with 3 loops gives 6.
    if (core->cold->loops < 0) return -1.0f;
    return core->duration * float(core->cold->loops);
}

int Tween::CompletedLoops() const
{
    const detail::TweenCore* core = Core();
    return core ? core->cold->completedLoops : 0;
}

}  // namespace engine
