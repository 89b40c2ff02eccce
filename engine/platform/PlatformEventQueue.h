#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Events of the platform services waiting for the main thread. Any thread may post; the main thread
/// delivers them, in the order posted, at one point of the frame (see PlatformServices).
class PlatformEventQueue {
public:
    /// Queues `event` on behalf of `owner` (the posting service). Safe from any thread.
    void Post(const void* owner, std::function<void()> event);
    /// Main thread: runs every event posted before this call, in order. Events posted while delivering
    /// wait for the next delivery. An event that throws is logged and the rest still run. A call made
    /// from inside an event does nothing.
    void Deliver();
    /// Main thread: forgets the events of `owner` that have not run yet (the service is going away).
    void DropFrom(const void* owner);
    /// Number of events waiting.
    std::size_t Pending() const;

private:
    struct Entry {
        const void* owner = nullptr;
        std::function<void()> event;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> pending_;
    // Set with the lock held by each post, cleared as a delivery takes the batch: a frame with
    // nothing posted delivers without taking the lock.
    std::atomic<bool> posted_{false};
    std::vector<Entry> delivering_;  // main thread only
    std::size_t deliverIndex_ = 0;
    bool inDelivery_ = false;
};

}  // namespace engine
