#include "engine/net/ReplyBufferPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <system_error>

namespace engine {

namespace {

constexpr uintptr_t kHugePageBytes = uintptr_t(2) << 20;

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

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

std::vector<uint8_t> ReplyBufferPool::Take(size_t bytes, bool* fresh)
{
    if (fresh) *fresh = false;
    // Small replies leave the kept buffers for the large ones they are kept for.
    std::vector<uint8_t> out = bytes >= kMinBytes ? TakeKept(bytes) : std::vector<uint8_t>();
    if (out.capacity() >= bytes) return out;
    try {
        out.reserve(bytes);
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (bytes >= kHugePageBytes) AdviseHugePages(out.data(), out.capacity());
    if (fresh) *fresh = true;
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

ReplyPrefault::ReplyPrefault(const uint8_t* data, size_t bytes) : data_(data)
{
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE) > 0 ? ::sysconf(_SC_PAGESIZE) : 4096);
    begin_ = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    end_ = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
    faulted_ = begin_;
    if (end_ <= begin_) return;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: the writes fault their pages in themselves.
    }
}

ReplyPrefault::~ReplyPrefault()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void ReplyPrefault::Written(size_t bytes)
{
    written_.store(bytes);
    if (bytes >= wakeAt_.load()) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_one();
    }
}

void ReplyPrefault::Run()
{
    const uintptr_t base = reinterpret_cast<uintptr_t>(data_);
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_ && faulted_ < end_) {
        // Wait until a whole chunk (or the rest of the buffer) may be faulted in.
        const uintptr_t want = std::min(end_, faulted_ + kChunk);
        const size_t needWritten = want - base > kWindow ? size_t(want - base - kWindow) : 0;
        if (written_.load() < needWritten) {
            wakeAt_.store(needWritten);
            idle_.notify_all();
            while (!stop_ && written_.load() < needWritten) wake_.wait(lock);
            wakeAt_.store(std::numeric_limits<size_t>::max());
            continue;
        }
        const uintptr_t from = faulted_;
        // Up to the window's edge, ending on a huge page's edge where one lies in between.
        uintptr_t to = std::min(end_, base + written_.load() + kWindow);
        to = std::min(to, from + kChunk);
        if (const uintptr_t edge = to & ~(kHugePageBytes - 1); edge > from) to = edge;
        lock.unlock();
        const bool ok = ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
        lock.lock();
        if (!ok) break;  // an older kernel, or no memory to be had now: the writes fault instead
        faulted_ = to;
    }
    idleNow_ = true;
    idle_.notify_all();
}

size_t ReplyPrefault::WaitIdleForTesting()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (!thread_.joinable()) return size_t(faulted_ - begin_);
    // Idle: finished, or waiting for more than has been written.
    idle_.wait(lock, [&] {
        const size_t at = wakeAt_.load();
        return idleNow_ || (at != std::numeric_limits<size_t>::max() && written_.load() < at);
    });
    return size_t(faulted_ - begin_);
}

}  // namespace engine
