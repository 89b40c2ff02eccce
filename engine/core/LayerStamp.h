#pragma once
#include <cstdint>

namespace engine {

/// A count of changes to game objects' layers, raised by every SetLayer that changes one, in any
/// engine of the process. Records that keep objects' layers (the physics room's bodies) look at them
/// again only once the count moved. Main thread only.
class LayerStamp {
public:
    /// The current count.
    static uint64_t Now() { return now_; }
    /// Records a change.
    static void Raise() { ++now_; }

private:
    static inline uint64_t now_ = 0;
};

}  // namespace engine
