#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SlabPool.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
struct RoutineState;

/// Something a routine can wait for: done once IsDone() reads true (scene loads, web requests).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    /// True once the operation has finished, successfully or not.
    virtual bool IsDone() const = 0;
    /// Progress from 0 to 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

/// What a suspended routine waits for.
enum class WaitKind : uint8_t {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    Until,
    While,
    Operation,
    OtherRoutine
};

/// What the frame's pass reads of one started routine. It lives in the promise of the routine's
/// outermost frame, so a pass over routines that wait a frame at a time touches one frame each;
/// the rest of the routine's record (RoutineState) is read only by the rarer waits.
struct RoutineCore {
    // First, so in the outermost frame the pass finds them right after the resume address.
    WaitKind wait = WaitKind::None;
    bool done = false;
    bool stopRequested = false;
    bool running = false;
    // The innermost frame, the one to resume. Kept on every hand-over (a start, a child awaited, a
    // child ended), so a frame that begins a wait is always the leaf already.
    std::coroutine_handle<> leaf;
    // Point of the frame (RoutineScheduler::WaitStamp) at or before which the wait began; never
    // resumed at that point. Set before each resume but a pass's next-frame ones (older ones serve).
    int64_t waitFrame = 0;
    double until = 0;                // for timed waits
    RoutineState* record = nullptr;  // the scheduler's record of the routine

    /// Records a wait of `kind` by frame `h`.
    void Begin(std::coroutine_handle<> h, WaitKind kind)
    {
        leaf = h;
        wait = kind;
    }
};

/// A routine: a C++20 coroutine owned by a behaviour that waits across frames with co_await.
/// Returned by a function written with co_await/co_return; started by Behaviour::StartCoroutine.
/// Awaiting a Routine inside another runs it as a child and resumes the parent when it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineCore own;              // the chain's core when this frame is the outermost one
        RoutineCore* core = nullptr;  // the chain this frame runs in; set when started or awaited
        Handle parent;                // the frame awaiting this one, if any
        // Frames come from pools of their own, so the frames a pass resumes lie close together.
        static void* operator new(size_t size) { return SlabPool::AllocateFrame(size); }
        static void operator delete(void* frame, size_t size) noexcept { SlabPool::FreeFrame(frame, size); }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return bool(handle_); }
    Handle GetHandle() const { return handle_; }

    // Awaiting a routine inside another runs it as a child.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

/// A started routine, for stopping it or waiting for its end. Empty when nothing was started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    /// True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }

    // Awaiting a handle waits until that routine ends.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    uint64_t id_ = 0;
};

/// The scheduler's record of one started routine, beside its core: what only the rarer waits and
/// the lookups by identifier read. Records come from the size-class pools.
struct RoutineState : SlabPooled {
    uint64_t id = 0;
    Ref<Behaviour> owner;
    Routine top;                                // owns the outermost frame (and through it every child)
    std::function<bool()> predicate;            // for WaitUntil/WaitWhile; dropped when the wait ends
    std::shared_ptr<AsyncOperation> operation;  // for WaitForOperation; dropped when the wait ends
    uint64_t otherRoutine = 0;
};

/// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    // Nothing to record: the commonest wait of all, resumed by the thousand every frame. The
    // scheduler sets it before each resume, the other waits replace it, and the waiting frame is
    // the chain's leaf already (see RoutineCore::leaf).
    void await_suspend(Routine::Handle) const noexcept {}
    void await_resume() const noexcept {}
};

/// Resume at the end of the frame (after rendering, before scene loads and destroys).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resume after `seconds` of scaled time (stands still at time scale 0).
struct WaitForSeconds {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resume after `seconds` of real time.
struct WaitForSecondsRealtime {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resume on the first frame on which `predicate` reads true (tested once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resume on the first frame on which `predicate` reads false.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resume once an asynchronous operation is done. Keeps the operation alive while waiting.
struct WaitForOperation {
    std::shared_ptr<AsyncOperation> operation;
    explicit WaitForOperation(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    bool await_ready() const { return !operation || operation->IsDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// `co_await someOperationPtr` waits for a shared asynchronous operation.
template <class Op>
requires std::is_base_of_v<AsyncOperation, Op> WaitForOperation operator co_await(std::shared_ptr<Op> op)
{
    return WaitForOperation(std::static_pointer_cast<AsyncOperation>(std::move(op)));
}

}  // namespace engine
