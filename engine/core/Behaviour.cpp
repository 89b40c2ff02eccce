/*
 * Passes a behaviour's enabling, delayed calls and routines on to the current engine, which keeps
 * the queues and runs the hooks. With no current engine, requests do nothing and queries answer
 * false or an empty handle, though the enabled flag is still stored.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled)
{
    // Setting the same value again must not raise the change stamp or reach the hooks.
    if (flags_.enabled == enabled) return;
    flags_.enabled = enabled;
    // The flag is stored first because OnEnabledChanged reads it to choose between OnEnable and
    // OnDisable.
    if (Engine* e = Engine::Current()) e->OnEnabledChanged(this);
}

bool Behaviour::IsActiveAndEnabled() const
{
    return flags_.enabled && !IsDestroyed() && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

void Behaviour::Invoke(std::string method, float delay)
{
    if (Engine* e = Engine::Current()) e->ScheduleInvoke(this, std::move(method), delay, -1);
}

void Behaviour::InvokeRepeating(std::string method, float delay, float rate)
{
    Engine* e = Engine::Current();
    if (!e) return;
    // A rate of 0 or -2 logs an error and becomes a single call after `delay`, scheduled with the
    // same -1 that Invoke passes.
    if (rate <= 0) {
        Log::Error("InvokeRepeating of '" + method + "' needs a repeat rate above 0; it runs once.", this);
        e->ScheduleInvoke(this, std::move(method), delay, -1);
        return;
    }
    e->ScheduleInvoke(this, std::move(method), delay, rate);
}

void Behaviour::CancelInvoke()
{
    if (Engine* e = Engine::Current()) e->CancelInvokes(this, {}, true);
}

void Behaviour::CancelInvoke(std::string_view method)
{
    if (Engine* e = Engine::Current()) e->CancelInvokes(this, method, false);
}

bool Behaviour::IsInvoking() const
{
    Engine* e = Engine::Current();
    return e && e->HasInvoke(this, {}, true);
}

bool Behaviour::IsInvoking(std::string_view method) const
{
    Engine* e = Engine::Current();
    return e && e->HasInvoke(this, method, false);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine)
{
    Engine* e = Engine::Current();
    return e ? e->StartRoutine(this, std::move(routine)) : RoutineHandle();
}

void Behaviour::StopCoroutine(const RoutineHandle& routine)
{
    Engine* e = Engine::Current();
    if (!e || !routine) return;
    RoutineState* s = e->FindRoutine(routine.Id());
    // The routine may be gone already or belong to another behaviour; neither is touched here.
    if (s && s->owner.Get() == this) e->StopRoutine(routine.Id());
}

void Behaviour::StopAllCoroutines()
{
    if (Engine* e = Engine::Current()) e->StopRoutinesOf(this);
}

}  // namespace engine
