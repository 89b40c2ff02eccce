#include "engine/core/RoutineScheduler.h"

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr size_t kPrefetchAhead = 8;
}  // namespace

RoutineScheduler::~RoutineScheduler()
{
    Clear();
}

void RoutineScheduler::Clear()
{
    byId_.clear();
    // Destroying frames runs their locals' destructors, which may ask about routines: the list is
    // already empty by then.
    std::vector<std::unique_ptr<RoutineState>> dead;
    dead.swap(routines_);
    dead.clear();
}

int64_t RoutineScheduler::WaitStamp() const
{
    return time_.frameCount * 2 + (inEndOfFramePass_ ? 1 : 0);
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine)
{
    ENGINE_ASSERT(owner, "a routine needs an owning behaviour");
    if (!routine.IsValid()) return {};
    if (!owner || owner->IsDestroyed()) return {};
    if (!owner->GetGameObject()->ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner->GetName() + "' is inactive!",
                   owner);
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    RoutineState* s = state.get();
    s->id = nextId_++;
    s->owner = owner;
    ++owner->routineCount_;
    s->leaf = routine.GetHandle();
    s->top = std::move(routine);
    s->top.GetHandle().promise().state = s;
    routines_.push_back(std::move(state));
    byId_[s->id] = s;
    uint64_t id = s->id;
    Resume(*s, WaitStamp());
    return RoutineHandle(id);
}

void RoutineScheduler::Resume(RoutineState& s, int64_t stamp)
{
    s.wait = WaitKind::None;
    s.waitFrame = stamp;  // whatever the routine waits for next, it begins to wait now
    s.running = true;
    s.leaf.resume();
    s.running = false;
}

void RoutineScheduler::Stop(uint64_t id)
{
    auto it = byId_.find(id);
    if (it != byId_.end()) it->second->stopRequested = true;
    dirty_ = true;
}

void RoutineScheduler::StopAllOf(const Behaviour* owner)
{
    if (!owner || owner->routineCount_ == 0) return;
    dirty_ = true;
    for (auto& r : routines_)
        if (!r->done && !r->stopRequested && r->owner.Get() == owner) r->stopRequested = true;
}

bool RoutineScheduler::IsRunning(uint64_t id) const
{
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->done && !it->second->stopRequested;
}

RoutineState* RoutineScheduler::Find(uint64_t id) const
{
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void RoutineScheduler::ResumeDue(bool endOfFrame)
{
    // Routines started during the pass are appended past `n`: they already ran to their first wait.
    // Nothing is removed from the list until Compact, so indices stay valid.
    if (endOfFrame) {
        if (!endOfFrameWaits_) return;
        endOfFrameWaits_ = false;
    }
    inEndOfFramePass_ = endOfFrame;
    const int64_t stamp = WaitStamp();
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        // Records and frames lie apart from the list: ask for the record a few steps ahead, and for
        // the frame of one whose record was asked for earlier.
        if (i + 2 * kPrefetchAhead < n) __builtin_prefetch(routines_[i + 2 * kPrefetchAhead].get());
        if (i + kPrefetchAhead < n) __builtin_prefetch(routines_[i + kPrefetchAhead]->leaf.address());
        RoutineState* s = routines_[i].get();
        // The commonest case in one compare: waiting for the next frame, neither ended, stopped
        // nor running.
        if (!endOfFrame && s->WaitsForNextFrameOnly()) {
            if (s->waitFrame < stamp) Resume(*s, stamp);
            continue;
        }
        // Owners stop their routines when destroyed or deactivated, so no owner lookup is needed here.
        if (s->done || s->stopRequested || s->running) continue;
        // A wait is over only at a later point of the frame than the one it began at.
        if (s->waitFrame >= stamp) continue;
        bool ready = false;
        if (endOfFrame) {
            ready = s->wait == WaitKind::EndOfFrame;
        } else {
            switch (s->wait) {
                case WaitKind::Seconds:
                    ready = time_.time >= s->until;
                    break;
                case WaitKind::SecondsRealtime:
                    ready = time_.realtime >= s->until;
                    break;
                case WaitKind::Until:
                    ready = !s->predicate || s->predicate();
                    if (ready) s->predicate = nullptr;
                    break;
                case WaitKind::While:
                    ready = !s->predicate || !s->predicate();
                    if (ready) s->predicate = nullptr;
                    break;
                case WaitKind::Operation:
                    ready = !s->operation || s->operation->IsDone();
                    if (ready) s->operation.reset();
                    break;
                case WaitKind::OtherRoutine:
                    ready = !IsRunning(s->otherRoutine);
                    break;
                default:
                    break;
            }
        }
        if (ready && !s->stopRequested) Resume(*s, stamp);
    }
    inEndOfFramePass_ = false;
}

void RoutineScheduler::Compact()
{
    if (!dirty_) return;
    dirty_ = false;
    std::vector<std::unique_ptr<RoutineState>> keep;
    std::vector<std::unique_ptr<RoutineState>> drop;
    keep.reserve(routines_.size());
    for (auto& r : routines_) {
        if ((r->done || r->stopRequested) && !r->running) {
            byId_.erase(r->id);
            if (Behaviour* owner = r->owner.Get()) --owner->routineCount_;
            drop.push_back(std::move(r));
        } else {
            keep.push_back(std::move(r));
        }
    }
    routines_.swap(keep);
    // Destroying frames runs their locals' destructors, which may touch the engine: do it last.
    drop.clear();
}

}  // namespace engine
