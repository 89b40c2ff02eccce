#include "engine/net/ReplyBufferPool.h"

namespace engine {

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
