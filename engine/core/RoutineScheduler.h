#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
struct TimeState;

/// The routines of the running engine: starts them, resumes them at their points of the frame and
/// frees them once ended or stopped. Reads the clocks from the engine's time state.
class RoutineScheduler {
public:
    /// `time` must outlive the scheduler.
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` owned by `owner` and runs it up to its first wait. Starts nothing for an
    /// empty routine or a null/destroyed owner; logs an error for an inactive owner.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    /// Marks routine `id` stopped; its continuation never runs.
    void Stop(uint64_t id);
    /// Marks every routine of `owner` stopped.
    void StopAllOf(const Behaviour* owner);
    /// True while routine `id` has neither ended nor been stopped.
    bool IsRunning(uint64_t id) const;
    /// The record of routine `id` (until it is freed), or null.
    RoutineState* Find(uint64_t id) const;
    /// Started routines not yet freed.
    size_t Count() const { return cores_.size(); }

    /// Resumes the routines whose wait is over: the frame's waits (next frame, time, predicates,
    /// operations, other routines) or, with `endOfFrame`, the end-of-frame waits.
    void ResumeDue(bool endOfFrame);
    /// Frees ended and stopped routines; call only where no routine is being resumed.
    void Compact();
    /// Frees every routine without resuming it (the engine is going away).
    void Clear();

    /// The point of the frame at which a routine's wait begins; it ends only at a later point.
    int64_t WaitStamp() const;
    /// Called by routine waits and endings so the frame only walks the routines when it must.
    void NoteEndOfFrameWait() { endOfFrameWaits_ = true; }
    void NoteRoutineEnded() { dirty_ = true; }

private:
    void Resume(RoutineCore& core, int64_t stamp);
    /// Resumes `core` when the wait it began before `stamp` is over (every wait but the commonest).
    void VisitWaiting(RoutineCore& core, int64_t stamp, bool endOfFrame);
    /// The place of routine `id` in the lists, or SIZE_MAX once it is freed.
    size_t IndexOf(uint64_t id) const;

    const TimeState& time_;
    // Three lists in start order, one entry per routine: the cores the pass walks (each in its
    // routine's outermost frame), the identifiers (ascending, for lookups) and the records.
    std::vector<RoutineCore*> cores_;
    std::vector<uint64_t> ids_;
    std::vector<std::unique_ptr<RoutineState>> records_;
    uint64_t nextId_ = 1;
    // The frame of the latest start, and the place in the lists of the first routine started in it.
    int64_t startFrame_ = -1;
    size_t firstOfFrame_ = 0;
    bool inPass_ = false;
    bool inEndOfFramePass_ = false;
    bool endOfFrameWaits_ = false;
    bool dirty_ = false;
};

}  // namespace engine
