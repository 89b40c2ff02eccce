#pragma once
#include <cstddef>
#include <new>

namespace engine {

/// Small blocks of one size class carved from large chunks, so objects made by the thousand and
/// walked every frame (components, routine records and frames, tweens) sit next to each other
/// instead of between unrelated heap blocks. A block keeps its address until freed; freed blocks
/// are reused by the next allocation of the same size class. Chunks stay with the pool for the
/// process. Each thread has its own pools; a block may be freed on any thread.
class SlabPool {
public:
    /// Largest block size served from chunks; larger requests go to the global heap.
    static constexpr size_t kLargest = 1024;

    /// A block of at least `size` bytes, aligned for any scalar type. Never null (throws
    /// std::bad_alloc like operator new when memory runs out).
    static void* Allocate(size_t size);
    /// Returns `block`, allocated with Allocate(`size`) (the same size), to its pool; null is ignored.
    static void Free(void* block, size_t size) noexcept;

    /// As Allocate and Free, for routine frames, from pools of their own: the frames a routine pass
    /// resumes then lie together in start order, whatever other objects of the same size were freed
    /// before.
    static void* AllocateFrame(size_t size);
    static void FreeFrame(void* block, size_t size) noexcept;
};

/// Base whose class-level new and delete use SlabPool: derive a type from it to pool its objects.
/// Over-aligned types fall back to the global heap.
struct SlabPooled {
    static void* operator new(size_t size) { return SlabPool::Allocate(size); }
    static void operator delete(void* block, size_t size) noexcept { SlabPool::Free(block, size); }
    static void* operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, size_t size, std::align_val_t align) noexcept
    {
        ::operator delete(block, size, align);
    }
};

}  // namespace engine
