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

}  // namespace
