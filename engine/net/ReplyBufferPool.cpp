#include "engine/net/ReplyBufferPool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace engine {

namespace {

constexpr uintptr_t kHugePageBytes = uintptr_t(2) << 20;

// A large fresh buffer is written once from front to back; huge pages make that a few dozen page
// faults instead of thousands. Only a hint: without them the buffer works the same.
void AdviseHugePages(void* data, size_t bytes)
{
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePageBytes - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

std::vector<uint8_t> ReplyBufferPool::TakeKept(size_t bytes)
{
    lastUse_ = std::chrono::steady_clock::now();
    size_t best = buffers_.size();
    for (size_t i = 0; i < buffers_.size(); ++i) {
        if (buffers_[i].capacity() >= bytes &&
            (best == buffers_.size() || buffers_[i].capacity() < buffers_[best].capacity()))
            best = i;
    }
    std::vector<uint8_t> out;
    if (best < buffers_.size()) {
        out.swap(buffers_[best]);
        buffers_.erase(buffers_.begin() + std::ptrdiff_t(best));
        heldBytes_ -= out.capacity();
        out.clear();
    }
    return out;
}

std::vector<uint8_t> ReplyBufferPool::Take(size_t bytes)
{
    // Small replies leave the kept buffers for the large ones they are kept for.
    std::vector<uint8_t> out = bytes >= kMinBytes ? TakeKept(bytes) : std::vector<uint8_t>();
    if (out.capacity() >= bytes) return out;
    try {
        out.reserve(bytes);
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (bytes >= kHugePageBytes) AdviseHugePages(out.data(), out.capacity());
    return out;
}

void ReplyBufferPool::Give(std::vector<uint8_t>&& buffer)
{
    lastUse_ = std::chrono::steady_clock::now();
    const size_t bytes = buffer.capacity();
    if (bytes < kMinBytes || heldBytes_ + bytes > kMaxHeldBytes) {
        std::vector<uint8_t>().swap(buffer);
        return;
    }
    heldBytes_ += bytes;
    buffers_.push_back(std::move(buffer));
}

void ReplyBufferPool::TrimIfIdle(double idleSeconds)
{
    if (buffers_.empty()) return;
    if (std::chrono::steady_clock::now() - lastUse_ < std::chrono::duration<double>(idleSeconds)) return;
    buffers_.clear();
    buffers_.shrink_to_fit();
    heldBytes_ = 0;
}

}  // namespace engine
