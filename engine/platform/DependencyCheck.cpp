/*
 * Names the check results and hands one result to the waiting continuations. ContinueWith stores a
 * continuation until Complete runs it, or runs it at once when the result is already there.
 * Nothing here locks, so both belong on the main thread.
 */
#include "engine/platform/DependencyCheck.h"

namespace engine {

const char* DependencyStatusName(DependencyStatus status)
{
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void DependencyCheck::ContinueWith(std::function<void(DependencyStatus)> continuation)
{
    if (!continuation) return;
    if (done_)
        continuation(status_);
    else
        continuations_.push_back(std::move(continuation));
}

void DependencyCheck::Complete(DependencyStatus status)
{
    // The first result stands; a second call neither changes it nor runs a continuation again.
    if (done_) return;
    status_ = status;
    done_ = true;
    // With done_ set and the list moved out, a continuation that calls ContinueWith gets its
    // answer at once and cannot grow the vector being looped over.
    auto continuations = std::move(continuations_);
    continuations_.clear();
    for (auto& continuation : continuations) continuation(status_);
}

}  // namespace engine
