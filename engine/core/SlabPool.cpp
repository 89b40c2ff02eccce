#include "engine/core/SlabPool.h"

#include <cstdint>
#include <new>

#include "engine/core/LinePooled.h"

// Address sanitizer builds use the global heap, so every block keeps its own red zones and a use
// after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SLAB_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_SLAB_POOL_OFF 1
#endif
#endif

namespace engine {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClasses = SlabPool::kLargest / kGranule;
constexpr size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One size class: freed blocks first, then the untouched rest of the newest chunk.
struct SizeClass {
    FreeBlock* free;
    char* bump;
    char* end;
};

// Plain zero-initialised data, so pools work from the first allocation on and need no teardown.
[[maybe_unused]] thread_local SizeClass tClasses[kClasses];
[[maybe_unused]] thread_local SizeClass tFrameClasses[kClasses];

[[maybe_unused]] size_t ClassOf(size_t size)
{
    return size == 0 ? 0 : (size - 1) / kGranule;
}

// `lineChunks`: every chunk starts on a cache line, whatever the block size.
[[maybe_unused]] void* AllocateFrom(SizeClass* classes, size_t size, bool lineChunks)
{
#ifdef ENGINE_SLAB_POOL_OFF
    (void)classes;
    (void)lineChunks;
    return ::operator new(size);
#else
    if (size > SlabPool::kLargest) return ::operator new(size);
    SizeClass& c = classes[ClassOf(size)];
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    const size_t block = (ClassOf(size) + 1) * kGranule;
    if (size_t(c.end - c.bump) < block) {
        // Chunks are never handed back: components and tweens come and go by the thousand, and
        // the next scene reuses the same blocks. Blocks of whole cache lines start on one.
        c.bump = lineChunks || block % kLineBytes == 0
                     ? static_cast<char*>(::operator new(kChunkBytes, std::align_val_t(kLineBytes)))
                     : static_cast<char*>(::operator new(kChunkBytes));
        c.end = c.bump + (kChunkBytes / block) * block;
    }
    void* out = c.bump;
    c.bump += block;
    return out;
#endif
}

[[maybe_unused]] void FreeTo(SizeClass* classes, void* block, size_t size) noexcept
{
    if (!block) return;
#ifdef ENGINE_SLAB_POOL_OFF
    (void)classes;
    ::operator delete(block, size);
#else
    if (size > SlabPool::kLargest) {
        ::operator delete(block, size);
        return;
    }
    SizeClass& c = classes[ClassOf(size)];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = c.free;
    c.free = b;
#endif
}

}  // namespace

void* SlabPool::Allocate(size_t size)
{
    return AllocateFrom(tClasses, size, false);
}

void SlabPool::Free(void* block, size_t size) noexcept
{
    FreeTo(tClasses, block, size);
}

void* SlabPool::AllocateFrame(size_t size)
{
    // Chunks on a line start: a frame's first bytes, its resume address and the wait the pass
    // reads, then lie in one line for frame sizes in steps of 32 bytes.
    return AllocateFrom(tFrameClasses, size, true);
}

void SlabPool::FreeFrame(void* block, size_t size) noexcept
{
    FreeTo(tFrameClasses, block, size);
}

namespace {
// Blocks of whole cache lines start on one (see Allocate).
[[maybe_unused]] bool PoolAligns(size_t size, std::align_val_t align)
{
    return size <= SlabPool::kLargest && size_t(align) <= kLineBytes && size % kLineBytes == 0;
}
}  // namespace

void* LinePooled::operator new(size_t size, std::align_val_t align)
{
#ifndef ENGINE_SLAB_POOL_OFF
    if (PoolAligns(size, align)) return SlabPool::Allocate(size);
#endif
    return ::operator new(size, align);
}

void LinePooled::operator delete(void* block, size_t size, std::align_val_t align) noexcept
{
#ifndef ENGINE_SLAB_POOL_OFF
    if (PoolAligns(size, align)) {
        SlabPool::Free(block, size);
        return;
    }
#endif
    ::operator delete(block, size, align);
}

}  // namespace engine
