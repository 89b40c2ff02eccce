/*
 * Connects the suspensions of coroutine frames to the scheduler's record of their routine.
 * Awaiting a child makes it the chain's leaf and runs it at once; when it ends, its final awaiter
 * makes the parent the leaf again and resumes it. The other awaiters store the kind of wait in the
 * shared core, and what ends that wait in the core or its record.
 */
#include "engine/core/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Records what the innermost frame of a chain waits for; the scheduler resumes it later.
RoutineCore* BeginWait(Routine::Handle h, WaitKind kind)
{
    RoutineCore* c = h.promise().core;
    // A frame outside a started chain has no core; the null result tells callers to skip the
    // wait's data too.
    if (c) c->Begin(h, kind);
    return c;
}
}  // namespace

void Routine::promise_type::unhandled_exception()
{
    // Nothing is thrown across components: log and end the whole chain.
    Log::Error("A routine raised an exception and was stopped.");
    // The final awaiter runs next and, seeing this flag, does not resume a waiting parent, so a
    // throw in a child also stops the frames above it.
    if (core) core->stopRequested = true;
    if (Engine* e = Engine::Current()) e->NoteRoutineEnded();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept
{
    promise_type& p = h.promise();
    if (p.parent && p.core && !p.core->stopRequested) {
        p.core->leaf = p.parent;
        // Returning the handle resumes the parent directly, without nesting a resume call on the
        // stack for each child that ends.
        return p.parent;
    }
    if (!p.parent && p.core) {
        p.core->done = true;
        if (Engine* e = Engine::Current()) e->NoteRoutineEnded();
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    // Without this test, a self-move would destroy the frame it is meant to keep.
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
    // The handle is valid here, since await_ready lets an empty or finished routine pass without
    // suspending.
    promise_type& child = handle_.promise();
    child.core = parent.promise().core;
    child.parent = parent;
    if (child.core) child.core->leaf = handle_;
    return handle_;
}

bool RoutineHandle::IsRunning() const
{
    Engine* e = Engine::Current();
    // An id of 0 or no current engine reads as not running, so awaiting such a handle continues at
    // once.
    return e && id_ != 0 && e->IsRoutineRunning(id_);
}

void RoutineHandle::await_suspend(Routine::Handle h) const
{
    if (RoutineCore* c = BeginWait(h, WaitKind::OtherRoutine)) c->record->otherRoutine = id_;
}

void EndOfFrame::await_suspend(Routine::Handle h) const
{
    BeginWait(h, WaitKind::EndOfFrame);
    if (Engine* e = Engine::Current()) e->NoteEndOfFrameWait();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const
{
    // The deadline is fixed when the wait begins: 2.5 seconds awaited at 10.0 gives 12.5.
    if (RoutineCore* c = BeginWait(h, WaitKind::Seconds)) c->until = Time::GetTimeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const
{
    if (RoutineCore* c = BeginWait(h, WaitKind::SecondsRealtime))
        c->until = Time::RealtimeSinceStartupAsDouble() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const
{
    if (RoutineCore* c = BeginWait(h, WaitKind::Until)) c->record->predicate = predicate;
}

void WaitWhile::await_suspend(Routine::Handle h) const
{
    // Reached only with a predicate that has just read true; await_ready lets an empty one pass.
    if (RoutineCore* c = BeginWait(h, WaitKind::While)) c->record->predicate = predicate;
}

void WaitForOperation::await_suspend(Routine::Handle h) const
{
    if (RoutineCore* c = BeginWait(h, WaitKind::Operation)) c->record->operation = operation;
}

}  // namespace engine
