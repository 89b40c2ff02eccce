#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr size_t kPrefetchAhead = 8;
constexpr size_t kPrefetchFrom = 2048;

static_assert(offsetof(RoutineCore, done) == offsetof(RoutineCore, wait) + 1 &&
                  offsetof(RoutineCore, stopRequested) == offsetof(RoutineCore, wait) + 2 &&
                  offsetof(RoutineCore, running) == offsetof(RoutineCore, wait) + 3,
              "the wait and its three flags are read as one word");

// The wait and its three flags (done, stopped, running), adjacent bytes read as one word.
uint32_t WaitWord(const RoutineCore& c)
{
    uint32_t word;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&c) + offsetof(RoutineCore, wait), sizeof word);
    return word;
}

// The word of a routine that waits for the next frame and has neither ended, been stopped nor is running.
constexpr uint32_t kNextFrameOnly =
    std::bit_cast<uint32_t>(std::array<uint8_t, 4>{uint8_t(WaitKind::NextFrame), 0, 0, 0});
}  // namespace

RoutineScheduler::~RoutineScheduler()
{
    Clear();
}

void RoutineScheduler::Clear()
{
    // Destroying frames runs their locals' destructors, which may ask about routines: the lists are
    // already empty by then.
    std::vector<std::unique_ptr<RoutineState>> dead;
    dead.swap(records_);
    cores_.clear();
    ids_.clear();
    firstOfFrame_ = 0;
    dead.clear();
}

int64_t RoutineScheduler::WaitStamp() const
{
    return time_.frameCount * 2 + (inEndOfFramePass_ ? 1 : 0);
}

size_t RoutineScheduler::IndexOf(uint64_t id) const
{
    auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    return it != ids_.end() && *it == id ? size_t(it - ids_.begin()) : SIZE_MAX;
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
    auto record = std::make_unique<RoutineState>();
    Routine::Handle top = routine.GetHandle();
    RoutineCore* core = &top.promise().own;
    top.promise().core = core;
    core->leaf = top;
    core->record = record.get();
    const uint64_t id = nextId_++;
    record->id = id;
    record->owner = owner;
    record->top = std::move(routine);
    ++owner->routineCount_;
    if (startFrame_ != time_.frameCount) {
        startFrame_ = time_.frameCount;
        firstOfFrame_ = cores_.size();
    }
    cores_.push_back(core);
    ids_.push_back(id);
    records_.push_back(std::move(record));
    Resume(*core, WaitStamp());
    return RoutineHandle(id);
}

void RoutineScheduler::Resume(RoutineCore& c, int64_t stamp)
{
    // A routine that suspends on NextFrame records nothing: that wait is set here, and every other
    // wait overwrites it.
    c.wait = WaitKind::NextFrame;
    c.waitFrame = stamp;  // whatever the routine waits for next, it begins to wait now
    c.running = true;
    c.leaf.resume();
    c.running = false;
}

void RoutineScheduler::Stop(uint64_t id)
{
    if (size_t i = IndexOf(id); i != SIZE_MAX) cores_[i]->stopRequested = true;
    dirty_ = true;
}

void RoutineScheduler::StopAllOf(const Behaviour* owner)
{
    if (!owner || owner->routineCount_ == 0) return;
    dirty_ = true;
    for (size_t i = 0, n = cores_.size(); i < n; ++i) {
        RoutineCore* c = cores_[i];
        if (!c->done && !c->stopRequested && records_[i]->owner.Get() == owner) c->stopRequested = true;
    }
}

bool RoutineScheduler::IsRunning(uint64_t id) const
{
    const size_t i = IndexOf(id);
    return i != SIZE_MAX && !cores_[i]->done && !cores_[i]->stopRequested;
}

RoutineState* RoutineScheduler::Find(uint64_t id) const
{
    const size_t i = IndexOf(id);
    return i == SIZE_MAX ? nullptr : records_[i].get();
}

void RoutineScheduler::ResumeDue(bool endOfFrame)
{
    // A pass reached again from inside a routine it resumes leaves the routines alone: the running
    // one is not marked as such on the commonest path.
    if (inPass_) return;
    // Routines started during the pass are appended past `n`: they already ran to their first wait.
    // Nothing is removed from the lists until Compact, so indices stay valid.
    if (endOfFrame) {
        if (!endOfFrameWaits_) return;
        endOfFrameWaits_ = false;
    }
    inPass_ = true;
    inEndOfFramePass_ = endOfFrame;
    const int64_t stamp = WaitStamp();
    // The list may grow (never move entries) while a routine runs: index it afresh each time.
    const size_t n = cores_.size();
    size_t i = 0;
    if (endOfFrame) {
        for (; i < n; ++i) VisitWaiting(*cores_[i], stamp, true);
        inEndOfFramePass_ = false;
        inPass_ = false;
        return;
    }
    // The commonest case in one compare: waiting for the next frame, neither ended, stopped nor
    // running. Such a wait ends at any later point of the frame than the one it began at, and
    // only the routines started in this frame (the last ones in the lists) began it in this frame:
    // the others resume without looking at their stamp. The stamp is left as it was: it is below
    // this one, every later check is against a later stamp, and this pass visits each routine once.
    const size_t settled = startFrame_ == time_.frameCount ? std::min(firstOfFrame_, n) : n;
    auto visitSettled = [this, stamp](RoutineCore& c) {
        if (WaitWord(c) == kNextFrameOnly)
            c.leaf.resume();
        else
            VisitWaiting(c, stamp, false);
    };
    if (settled > kPrefetchFrom) {
        // Past what the caches hold: ask for a frame a few steps ahead while this one runs.
        for (; i + kPrefetchAhead < settled; ++i) {
            __builtin_prefetch(cores_[i + kPrefetchAhead]);
            visitSettled(*cores_[i]);
        }
    }
    for (; i < settled; ++i) visitSettled(*cores_[i]);
    for (; i < n; ++i) {
        RoutineCore& c = *cores_[i];
        if (WaitWord(c) != kNextFrameOnly)
            VisitWaiting(c, stamp, false);
        else if (c.waitFrame < stamp)
            c.leaf.resume();
    }
    inPass_ = false;
}

void RoutineScheduler::VisitWaiting(RoutineCore& c, int64_t stamp, bool endOfFrame)
{
    // Owners stop their routines when destroyed or deactivated, so no owner lookup is needed here.
    if (c.done || c.stopRequested || c.running) return;
    // A wait is over only at a later point of the frame than the one it began at.
    if (c.waitFrame >= stamp) return;
    bool ready = false;
    if (endOfFrame) {
        ready = c.wait == WaitKind::EndOfFrame;
    } else {
        switch (c.wait) {
            case WaitKind::Seconds:
                ready = time_.time >= c.until;
                break;
            case WaitKind::SecondsRealtime:
                ready = time_.realtime >= c.until;
                break;
            case WaitKind::Until: {
                auto& predicate = c.record->predicate;
                ready = !predicate || predicate();
                if (ready) predicate = nullptr;
                break;
            }
            case WaitKind::While: {
                auto& predicate = c.record->predicate;
                ready = !predicate || !predicate();
                if (ready) predicate = nullptr;
                break;
            }
            case WaitKind::Operation: {
                auto& operation = c.record->operation;
                ready = !operation || operation->IsDone();
                if (ready) operation.reset();
                break;
            }
            case WaitKind::OtherRoutine:
                ready = !IsRunning(c.record->otherRoutine);
                break;
            default:
                break;
        }
    }
    if (ready && !c.stopRequested) Resume(c, stamp);
}

void RoutineScheduler::Compact()
{
    // Inside a pass the routine being resumed may be one that ended.
    if (!dirty_ || inPass_) return;
    dirty_ = false;
    std::vector<std::unique_ptr<RoutineState>> drop;
    size_t out = 0, firstOfFrame = 0;
    for (size_t i = 0, n = cores_.size(); i < n; ++i) {
        RoutineCore* c = cores_[i];
        if ((c->done || c->stopRequested) && !c->running) {
            if (Behaviour* owner = records_[i]->owner.Get()) --owner->routineCount_;
            drop.push_back(std::move(records_[i]));
            continue;
        }
        if (out != i) {
            cores_[out] = c;
            ids_[out] = ids_[i];
            records_[out] = std::move(records_[i]);
        }
        if (i < firstOfFrame_) ++firstOfFrame;
        ++out;
    }
    firstOfFrame_ = firstOfFrame;
    cores_.resize(out);
    ids_.resize(out);
    records_.resize(out);
    // Destroying frames runs their locals' destructors, which may touch the engine: do it last.
    drop.clear();
}

}  // namespace engine
