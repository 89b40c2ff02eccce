#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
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
    /// (empty when that memory cannot be had). The caller bounds `bytes`.
    std::vector<uint8_t> Take(size_t bytes);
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

}  // namespace engine
