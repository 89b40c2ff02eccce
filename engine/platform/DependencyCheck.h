#pragma once
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

/// What a dependency check of the analytics client found.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

/// The name of `status` as written in log lines, e.g. "Available", "UnavailableOther".
const char* DependencyStatusName(DependencyStatus status);

/// A running dependency check. The check itself completes on another thread; the engine hands the
/// result to the main thread, where the operation becomes done and its continuations run (during the
/// platform system's delivery). Awaitable by a routine: `co_await check;`.
class DependencyCheck : public AsyncOperation {
public:
    /// True once the result has reached the main thread.
    bool IsDone() const override { return done_; }
    /// The result; UnavailableOther until done.
    DependencyStatus Status() const { return status_; }
    /// Runs `continuation` with the result on the main thread once the check is done; at once when it
    /// is done already. Main thread only.
    void ContinueWith(std::function<void(DependencyStatus)> continuation);

    /// Main thread, from the delivery: records `status` and runs the continuations in order.
    void Complete(DependencyStatus status);

private:
    bool done_ = false;
    DependencyStatus status_ = DependencyStatus::UnavailableOther;
    std::vector<std::function<void(DependencyStatus)>> continuations_;
};

}  // namespace engine
