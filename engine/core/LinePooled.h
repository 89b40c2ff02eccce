#pragma once
#include <cstddef>
#include <new>

#include "engine/core/SlabPool.h"

namespace engine {

/// Bytes of a cache line.
inline constexpr size_t kLineBytes = 64;

/// As SlabPooled, for a type aligned to a cache line (`alignas(kLineBytes)`): its blocks come from
/// the pools and start on a line, so a walk reading the front of each block reads whole lines.
struct LinePooled {
    static void* operator new(size_t size, std::align_val_t align);
    static void operator delete(void* block, size_t size, std::align_val_t align) noexcept;
};

}  // namespace engine
