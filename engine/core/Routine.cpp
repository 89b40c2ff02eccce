#include "engine/core/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Records what the innermost frame of a chain waits for; the scheduler resumes it later.
RoutineState* BeginWait(Routine::Handle h, WaitKind kind)
{
    RoutineState* s = h.promise().state;
    if (s) s->Begin(h, kind);
    return s;
}
}  // namespace

void Routine::promise_type::unhandled_exception()
{
    // Nothing is thrown across components: log and end the whole chain.
    Log::Error("A routine raised an exception and was stopped.");
    if (state) state->stopRequested = true;
    if (Engine* e = Engine::Current()) e->NoteRoutineEnded();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept
{
    promise_type& p = h.promise();
    if (p.parent && p.state && !p.state->stopRequested) {
        p.state->leaf = p.parent;
        return p.parent;
    }
    if (!p.parent && p.state) {
        p.state->done = true;
        if (Engine* e = Engine::Current()) e->NoteRoutineEnded();
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept
{
    promise_type& child = handle_.promise();
    child.state = parent.promise().state;
    child.parent = parent;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

bool RoutineHandle::IsRunning() const
{
    Engine* e = Engine::Current();
    return e && id_ != 0 && e->IsRoutineRunning(id_);
}

void RoutineHandle::await_suspend(Routine::Handle h) const
{
    if (RoutineState* s = BeginWait(h, WaitKind::OtherRoutine)) s->otherRoutine = id_;
}

void EndOfFrame::await_suspend(Routine::Handle h) const
{
    BeginWait(h, WaitKind::EndOfFrame);
    if (Engine* e = Engine::Current()) e->NoteEndOfFrameWait();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const
{
    if (RoutineState* s = BeginWait(h, WaitKind::Seconds)) s->until = Time::GetTimeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const
{
    if (RoutineState* s = BeginWait(h, WaitKind::SecondsRealtime))
        s->until = Time::RealtimeSinceStartupAsDouble() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const
{
    if (RoutineState* s = BeginWait(h, WaitKind::Until)) s->predicate = predicate;
}

void WaitWhile::await_suspend(Routine::Handle h) const
{
    if (RoutineState* s = BeginWait(h, WaitKind::While)) s->predicate = predicate;
}

void WaitForOperation::await_suspend(Routine::Handle h) const
{
    if (RoutineState* s = BeginWait(h, WaitKind::Operation)) s->operation = operation;
}

}  // namespace engine
