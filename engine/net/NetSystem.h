#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class WebRequest;

/// Defaults for every web request; a request's own setters override the time-outs and the size cap.
/// Changes apply to transfers started afterwards.
struct NetSettings {
    double connectTimeout = 10;  ///< seconds to connect (TLS included); 0: the transport's own 300 s
    double timeout = 60;         ///< seconds for a whole transfer once it has a slot; 0: no limit
    static constexpr size_t kDefaultMaxReplyBytes = size_t(128) << 20;
    size_t maxReplyBytes = kDefaultMaxReplyBytes;  ///< largest reply body kept; 0: the default cap
    int maxConcurrent = 6;                         ///< transfers running at once; more wait their turn (at least 1)
    std::string caFile;  ///< PEM file of trusted certificates replacing the system's; empty: the system's
};

/// The engine's network room: runs web requests on one transfer pool driven from the main thread.
///
/// Where it runs: OnUpdate, after Update, the routines and the delayed calls of the frame. There it
/// drops abandoned or aborted transfers, starts waiting ones while slots are free, lets the running
/// transfers move whatever data has arrived (never blocking; the pool is called only when one of its
/// sockets is ready or one of its time-outs fell due), and ends the finished ones: their
/// results are written and their callbacks run right there, on the main thread. A routine waiting
/// on a request therefore resumes in the next frame's routine pass.
///
/// Clocks: transfers run on real network time and their time-outs are measured in real time. The
/// engine's virtual clock only decides how often the pool is polled, so a headless run that steps
/// frames faster or slower than real time sees the same outcomes, only after more or fewer frames.
class NetSystem final : public EngineSystem {
public:
    /// Uses the system's transfer library, shared by the whole process. It is opened on a thread of
    /// its own from here on; the first request waits for it if need be. A library that cannot be
    /// opened or set up is logged at that request and makes every request fail.
    NetSystem();
    /// The same with a library of this system's own, opened from the first of `libraryNames` that opens.
    explicit NetSystem(std::vector<std::string> libraryNames);
    /// Ends every open request as aborted, calling nothing; waits for the library's opening if it is
    /// still under way.
    ~NetSystem() override;
    NetSystem(const NetSystem&) = delete;
    NetSystem& operator=(const NetSystem&) = delete;

    /// The running engine's network system, or null.
    static NetSystem* Current();

    /// The defaults for new transfers; edit in place.
    NetSettings& Settings() { return settings_; }

    /// Polls the pool once (see the class comment).
    void OnUpdate() override;

    /// Blocks the calling thread until a running transfer has network activity or `maxMilliseconds`
    /// pass; returns at once when nothing runs. For headless drivers and tools with nothing else to do.
    void WaitForActivity(int maxMilliseconds);

    /// Transfers holding a slot now.
    size_t RunningCount() const;
    /// Requests sent but waiting for a slot.
    size_t QueuedCount() const;

private:
    friend class WebRequest;
    struct Impl;

    /// Takes a request from WebRequest::Send; refused addresses end at the next poll.
    void Enqueue(const std::shared_ptr<WebRequest>& request);

    NetSettings settings_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
