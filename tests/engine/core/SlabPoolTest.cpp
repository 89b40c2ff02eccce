#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/SlabPool.h"

using namespace engine;

namespace {

// Blocks of every size class, at both ends of the chunked range and past it: aligned, writable
// without touching a neighbour, and reused once freed.
TEST(SlabPoolTest, BlocksAreAlignedDisjointAndReusedBySizeClass)
{
    const size_t sizes[] = {1, 16, 17, 72, 100, 1024, 1025, 4096};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 300; ++i) {  // more than one chunk's worth for the larger classes
            auto* b = static_cast<unsigned char*>(SlabPool::Allocate(size));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t), 0u);
            std::memset(b, i & 0xff, size);
            blocks.push_back(b);
        }
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t k = 0; k < size; ++k) ASSERT_EQ(blocks[i][k], i & 0xff) << "block " << i << " was overwritten";
        std::vector<unsigned char*> freed = blocks;
        for (unsigned char* b : blocks) SlabPool::Free(b, size);
        std::vector<unsigned char*> again;
        for (size_t i = 0; i < freed.size(); ++i)
            again.push_back(static_cast<unsigned char*>(SlabPool::Allocate(size)));
        std::sort(freed.begin(), freed.end());
        std::sort(again.begin(), again.end());
        EXPECT_EQ(std::adjacent_find(again.begin(), again.end()), again.end()) << "a block was handed out twice";
#if !defined(__SANITIZE_ADDRESS__)
        if (size <= SlabPool::kLargest) {
            EXPECT_EQ(again, freed) << "freed blocks of a class come back first";
        }
#endif
        for (unsigned char* b : again) SlabPool::Free(b, size);
    }
    SlabPool::Free(nullptr, 16);  // ignored
}

// Routine frames come from pools of their own: blocks other objects of the same size freed are not
// handed to frames (nor frames' to them), and frames start on a line or half a line, so a frame's
// first bytes lie in one line.
TEST(SlabPoolTest, FramesHaveTheirOwnLineAlignedPools)
{
    for (size_t size : {size_t(96), size_t(128), size_t(160)}) {
        SCOPED_TRACE(size);
        std::vector<void*> shared, frames;
        for (int i = 0; i < 200; ++i) shared.push_back(SlabPool::Allocate(size));
        for (void* b : shared) SlabPool::Free(b, size);
        for (int i = 0; i < 200; ++i) frames.push_back(SlabPool::AllocateFrame(size));
#if !defined(__SANITIZE_ADDRESS__)
        for (void* f : frames) {
            EXPECT_EQ(std::find(shared.begin(), shared.end(), f), shared.end())
                << "a freed shared block became a frame";
            EXPECT_EQ(reinterpret_cast<uintptr_t>(f) % 32, 0u);
        }
#endif
        std::vector<void*> freedFrames = frames;
        for (void* f : frames) SlabPool::FreeFrame(f, size);
        std::vector<void*> again;
        for (size_t i = 0; i < shared.size(); ++i) again.push_back(SlabPool::Allocate(size));
        for (size_t i = 0; i < freedFrames.size(); ++i) frames[i] = SlabPool::AllocateFrame(size);
#if !defined(__SANITIZE_ADDRESS__)
        std::sort(shared.begin(), shared.end());
        std::sort(again.begin(), again.end());
        EXPECT_EQ(again, shared) << "shared blocks come back to shared allocations";
        std::sort(freedFrames.begin(), freedFrames.end());
        std::sort(frames.begin(), frames.end());
        EXPECT_EQ(frames, freedFrames) << "frames come back to frames";
#endif
        for (void* b : again) SlabPool::Free(b, size);
        for (void* f : frames) SlabPool::FreeFrame(f, size);
    }
    SlabPool::FreeFrame(nullptr, 96);  // ignored
}

}  // namespace
