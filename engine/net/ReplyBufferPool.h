#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Large reply buffers kept for a while after their requests are gone, so that the next large
/// download writes into memory that is already mapped instead of faulting in fresh pages (which
/// costs more than the transfer itself on loopback and fast links). Main thread only.
class ReplyBufferPool {
public:
    /// The smallest kept buffer with room for `bytes`, emptied; an empty buffer without memory when
    /// none is large enough. Never allocates, so an untrusted size may pick the buffer.
    std::vector<uint8_t> TakeKept(size_t bytes);
    /// A kept buffer with room for `bytes` when there is one, else a fresh one reserved for `bytes`
    /// (empty when that memory cannot be had; `fresh` tells which). The caller bounds `bytes`.
    std::vector<uint8_t> Take(size_t bytes, bool* fresh = nullptr);
    /// Keeps `buffer` for reuse when it is large and the pool has room; otherwise frees it.
    void Give(std::vector<uint8_t>&& buffer);
    /// Frees every kept buffer once none was taken or given for `idleSeconds` of real time.
    void TrimIfIdle(double idleSeconds);
    /// Bytes held by kept buffers.
    size_t HeldBytes() const { return heldBytes_; }

    /// Buffers below this size are not worth keeping.
    static constexpr size_t kMinBytes = size_t(1) << 20;
    /// The most the pool holds at once.
    static constexpr size_t kMaxHeldBytes = size_t(256) << 20;

private:
    std::vector<std::vector<uint8_t>> buffers_;
    size_t heldBytes_ = 0;
    std::chrono::steady_clock::time_point lastUse_ = std::chrono::steady_clock::now();
};

/// Faults in the pages of a fresh reply buffer on threads of its own, a window ahead of what the
/// transfer has written, so that the kernel zeroes fresh memory beside the transfer instead of in
/// the middle of it. Small pages fault in at about the pace of a loopback transfer per thread, so
/// a few threads take chunks of the window side by side. Only page tables are touched: the
/// buffer's bytes are never read or written here, and no more than the window is faulted in past
/// what has arrived, so a reply that stops short of its announced length does not hold the rest.
/// Without the kernel's populate call (or a thread) it does nothing and the writes fault their
/// pages in themselves.
class ReplyPrefault {
public:
    /// Starts on `data`'s `bytes`; the buffer must outlive this object.
    ReplyPrefault(const uint8_t* data, size_t bytes);
    /// Stops and waits for the threads.
    ~ReplyPrefault();
    ReplyPrefault(const ReplyPrefault&) = delete;
    ReplyPrefault& operator=(const ReplyPrefault&) = delete;

    /// The transfer has written the buffer's first `bytes`. Cheap: no lock unless the thread waits
    /// for this much.
    void Written(size_t bytes);
    /// Whether this works on `data` (a buffer that grew has moved).
    bool Covers(const uint8_t* data) const { return data == data_; }

    /// Bytes from the buffer's first whole page on that are faulted in, once the threads are idle.
    size_t WaitIdleForTesting();

    /// How far ahead of the written bytes pages are faulted in, and how much is faulted at once.
    static constexpr size_t kWindow = size_t(8) << 20;
    static constexpr size_t kChunk = size_t(2) << 20;
    /// Buffers below this size are left to fault in as they are written.
    static constexpr size_t kMinBytes = size_t(4) << 20;
    /// The most threads that fault chunks in at once.
    static constexpr int kThreads = 4;

private:
    void Run();
    /// The written count from which the next chunk (or the rest of the buffer) may be faulted in.
    /// Under mutex_.
    size_t NextNeed() const;

    const uint8_t* data_;
    uintptr_t begin_ = 0, end_ = 0;  // the whole pages of the buffer
    std::atomic<size_t> written_{0};
    // The written count the waiting threads want to be woken at, the next chunk's as the last of
    // them to wait saw it; the largest size_t before any waits and once the work is over.
    std::atomic<size_t> wakeAt_{std::numeric_limits<size_t>::max()};
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    // Under mutex_: where the next chunk starts, the bytes faulted in so far, and the threads
    // neither waiting for writes nor finished.
    uintptr_t claimed_ = 0;
    size_t faulted_ = 0;
    int active_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
