#pragma once
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

/// Delayed calls by method name, keyed by weak handles to their targets: an entry whose target is
/// gone never runs. Due times are in the clock the caller passes (the engine passes scaled time).
class Invoker {
public:
    /// Calls `method` on `target` at `now + delay` (never before the frame after `frame`), then every
    /// `rate` seconds when `rate` > 0. Ignores a null or destroyed target.
    void Schedule(Behaviour* target, std::string method, double delay, double rate, double now, int64_t frame);
    /// Cancels the entries of `target` for `method`, or all of them when `allMethods`. Drops entries
    /// whose target is gone on the way.
    void Cancel(const Behaviour* target, std::string_view method, bool allMethods);
    /// True while `target` has an entry for `method` (for any method when `anyMethod`).
    bool Has(const Behaviour* target, std::string_view method, bool anyMethod) const;
    /// Runs every entry due at `now` that was scheduled before `frame`, in due order. A call that
    /// finds no such method, or a wrong argument, logs an error against its target.
    void RunDue(double now, int64_t frame);
    /// Number of entries waiting (targets gone or not).
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Behaviour> target;
        std::string method;
        double due = 0;
        double rate = -1;
        int64_t frameScheduled = 0;
    };
    struct Key {
        double due;
        uint64_t seq;
        bool operator>(const Key& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    void Push(Entry entry);

    std::priority_queue<Key, std::vector<Key>, std::greater<Key>> heap_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t nextSeq_ = 1;
};

}  // namespace engine
