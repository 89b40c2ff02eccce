#include "engine/net/ReplyBufferPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <system_error>

namespace engine {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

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
    claimed_ = begin_;
    if (end_ <= begin_) return;
    // One core is left to the transfer.
    const unsigned cores = std::thread::hardware_concurrency();
    const int threads = std::clamp(cores > 1 ? int(cores) - 1 : 1, 1, kThreads);
    std::lock_guard<std::mutex> lock(mutex_);
    for (int i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this] { Run(); });
            ++active_;
        } catch (const std::system_error&) {
            // Fewer threads, or none: the writes fault the rest of their pages in themselves.
            break;
        }
    }
}

ReplyPrefault::~ReplyPrefault()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void ReplyPrefault::Written(size_t bytes)
{
    written_.store(bytes);
    if (bytes >= wakeAt_.load()) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_all();
    }
}

size_t ReplyPrefault::NextNeed() const
{
    const uintptr_t base = reinterpret_cast<uintptr_t>(data_);
    const uintptr_t want = std::min(end_, claimed_ + kChunk);
    return want - base > kWindow ? size_t(want - base - kWindow) : size_t(0);
}

void ReplyPrefault::Run()
{
    const uintptr_t base = reinterpret_cast<uintptr_t>(data_);
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_ && claimed_ < end_) {
        if (written_.load() < NextNeed()) {
            if (--active_ == 0) idle_.notify_all();
            // Every waiter waits for the same next chunk; the last to ask sets what the writer
            // wakes them at, after whatever the others claimed meanwhile.
            while (!stop_ && claimed_ < end_) {
                const size_t need = NextNeed();
                if (written_.load() >= need) break;
                wakeAt_.store(need);
                wake_.wait(lock);
            }
            ++active_;
            continue;
        }
        const uintptr_t from = claimed_;
        // Up to the window's edge, ending on a 2 MiB edge where one lies in between.
        uintptr_t to = std::min(end_, base + written_.load() + kWindow);
        to = std::min(to, from + kChunk);
        if (const uintptr_t edge = to & ~(kChunk - 1); edge > from) to = edge;
        claimed_ = to;
        lock.unlock();
        const bool ok = ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
        lock.lock();
        if (!ok) {
            // An older kernel, or no memory to be had now: the writes fault the rest instead.
            stop_ = true;
            wake_.notify_all();
            break;
        }
        faulted_ += to - from;
    }
    // All is claimed, or the work stopped: the writer need wake no one again.
    wakeAt_.store(std::numeric_limits<size_t>::max());
    if (--active_ == 0) idle_.notify_all();
}

size_t ReplyPrefault::WaitIdleForTesting()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Idle: every thread finished or waiting for more than has been written.
    idle_.wait(lock, [&] { return active_ == 0 && (stop_ || claimed_ >= end_ || written_.load() < NextNeed()); });
    return faulted_;
}

}  // namespace engine
