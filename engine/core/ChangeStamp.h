#pragma once
#include <cstdint>

namespace engine {

/// A count of changes to objects' hierarchy, activity and components, raised by every such change
/// in any engine of the process (placement does not count: a moved UI rectangle is reported to the
/// UI on its own, see RectTransform). Caches derived from the hierarchy (the UI's walk) keep the
/// count they were built at and rebuild once it moves; a change in another engine only costs a
/// rebuild. Main thread only.
class ChangeStamp {
public:
    /// The current count.
    static uint64_t Now() { return now_; }
    /// Records a change.
    static void Raise() { ++now_; }

private:
    static inline uint64_t now_ = 0;
};

}  // namespace engine
