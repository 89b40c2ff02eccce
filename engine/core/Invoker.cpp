/*
 * Keeps delayed calls in two structures joined by a sequence number: a heap of keys ordered by due
 * time, and a map holding the calls themselves. Push fills both, while Cancel erases from the map
 * alone and leaves a stale key behind, which RunDue discards once it reaches the top. The map
 * therefore decides what is still waiting, and Has reads nothing else.
 */
#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Invoker::Push(Entry entry)
{
    // Breaks ties in the heap: of two calls due at 2.0, the one pushed first has the lower number
    // and comes out first.
    uint64_t seq = nextSeq_++;
    heap_.push({entry.due, seq});
    entries_.emplace(seq, std::move(entry));
}

void Invoker::Schedule(Behaviour* target, std::string method, double delay, double rate, double now, int64_t frame)
{
    ENGINE_ASSERT(target, "a delayed call needs a target behaviour");
    if (!target || target->IsDestroyed()) return;
    Entry e;
    e.target = target;
    e.method = std::move(method);
    e.due = now + std::max(0.0, delay);
    e.rate = rate;
    e.frameScheduled = frame;
    Push(std::move(e));
}

void Invoker::Cancel(const Behaviour* target, std::string_view method, bool allMethods)
{
    std::erase_if(entries_, [&](const auto& kv) {
        const Entry& e = kv.second;
        Behaviour* t = e.target.Get();
        if (!t) return true;  // the target is gone: the entry can never run
        if (!target || t != target) return false;
        return allMethods || e.method == method;
    });
}

bool Invoker::Has(const Behaviour* target, std::string_view method, bool anyMethod) const
{
    for (const auto& [seq, e] : entries_)
        if (e.target.Get() == target && (anyMethod || e.method == method)) return true;
    return false;
}

void Invoker::RunDue(double now, int64_t frame)
{
    while (!heap_.empty()) {
        Key key = heap_.top();
        if (key.due > now) break;
        auto it = entries_.find(key.seq);
        if (it == entries_.end()) {
            heap_.pop();
            continue;
        }
        // Entries made in this frame wait for the next one; all later entries are younger still.
        if (it->second.frameScheduled >= frame) break;
        heap_.pop();
        // Taken out of the map before the call, because the called method may schedule or cancel
        // entries and so invalidate the iterator.
        Entry e = std::move(it->second);
        entries_.erase(it);
        Behaviour* target = e.target.Get();
        if (!target) continue;
        if (e.rate > 0) {
            Entry next = e;
            // Counts from the due time, not from now, so lateness does not add up: due 1.0 at rate
            // 0.5, run at 1.2, gives 1.5 and not 1.7.
            next.due = e.due + e.rate;
            next.frameScheduled = frame;
            // Queued before the call, so the method can cancel its own repetition.
            Push(std::move(next));
        }
        CallStatus st = TypeRegistry::Call(target, e.method);
        if (st == CallStatus::NoSuchMethod || st == CallStatus::WrongArgument)
            Log::Error("Trying to Invoke method: " + target->GetTypeName() + "." + e.method + " couldn't be called.",
                       target);
    }
}

}  // namespace engine
