/*
 * Hands callbacks from any thread to the main thread through two vectors. Post appends to one
 * under the lock; Deliver swaps the whole batch into the other and runs it with the lock released,
 * so an event can post or drop others without a deadlock.
 */
#include "engine/platform/PlatformEventQueue.h"

#include <string>

#include "engine/core/Guard.h"

namespace engine {

void PlatformEventQueue::Post(const void* owner, std::function<void()> event)
{
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(Entry{owner, std::move(event)});
    posted_.store(true, std::memory_order_release);
}

void PlatformEventQueue::Deliver()
{
    if (inDelivery_ || !posted_.load(std::memory_order_acquire)) return;
    inDelivery_ = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        delivering_.swap(pending_);
        // Relaxed is enough, as the flag is written only with the mutex held.
        posted_.store(false, std::memory_order_relaxed);
    }
    for (deliverIndex_ = 0; deliverIndex_ < delivering_.size(); ++deliverIndex_) {
        // Moved out first: the event may drop or post events, which touches the batch.
        std::function<void()> event = std::move(delivering_[deliverIndex_].event);
        if (!event) continue;
        CallGuarded("A platform event handler failed", event);
    }
    delivering_.clear();
    deliverIndex_ = 0;
    inDelivery_ = false;
}

void PlatformEventQueue::DropFrom(const void* owner)
{
    // Entries are blanked, not erased, since erasing would shift the batch under Deliver's loop;
    // Deliver skips the blanks.
    for (std::size_t i = deliverIndex_; i < delivering_.size(); ++i)
        if (delivering_[i].owner == owner) delivering_[i].event = nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(pending_, [owner](const Entry& e) { return e.owner == owner; });
}

std::size_t PlatformEventQueue::Pending() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

}  // namespace engine
