#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/net/ReplyBufferPool.h"

using namespace engine;

namespace {

// Resident bytes of [data, data + bytes) from its first whole page on.
size_t ResidentBytes(const uint8_t* data, size_t bytes)
{
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
    std::vector<unsigned char> in((end - begin) / page);
    if (::mincore(reinterpret_cast<void*>(begin), end - begin, in.data()) != 0) return 0;
    size_t n = 0;
    for (unsigned char c : in) n += (c & 1) ? page : 0;
    return n;
}

// A buffer of fresh pages that nothing has touched, page-aligned plus an odd offset.
struct FreshBuffer {
    size_t bytes;
    uint8_t* map;
    uint8_t* data;
    explicit FreshBuffer(size_t n) : bytes(n)
    {
        map = static_cast<uint8_t*>(
            ::mmap(nullptr, n + 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        // Small pages, so that residency shows exactly what was faulted in.
        ::madvise(map, n + 4096, MADV_NOHUGEPAGE);
        data = map + 16;
    }
    ~FreshBuffer() { ::munmap(map, bytes + 4096); }
};

}  // namespace

TEST(ReplyPrefaultTest, FaultsInAWindowAheadOfTheWritesAndNeverTouchesTheBytes)
{
    const size_t bytes = size_t(40) << 20;
    FreshBuffer buffer(bytes);
    ASSERT_NE(buffer.map, MAP_FAILED);
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    ReplyPrefault prefault(buffer.data, bytes);
    // Nothing written yet: at most the window is faulted in, and no byte changes.
    size_t faulted = prefault.WaitIdleForTesting();
    if (faulted == 0) GTEST_SKIP() << "the kernel cannot populate pages here";
    EXPECT_LE(faulted, ReplyPrefault::kWindow);
    EXPECT_LE(ResidentBytes(buffer.data, bytes), ReplyPrefault::kWindow + page);
    // The writer fills the buffer in steps, as a transfer does; each step's bytes stay as written.
    size_t written = 0;
    for (size_t step : {size_t(1), size_t(3000), size_t(1) << 20, size_t(5) << 20, size_t(9) << 20}) {
        for (size_t i = 0; i < step && written < bytes; ++i, ++written) buffer.data[written] = uint8_t(written * 7 + 1);
        prefault.Written(written);
        faulted = prefault.WaitIdleForTesting();
        SCOPED_TRACE(written);
        EXPECT_LE(faulted, written + ReplyPrefault::kWindow) << "no more than the window past the writes";
        EXPECT_GE(faulted + ReplyPrefault::kChunk + page, std::min(bytes - page, written + ReplyPrefault::kWindow))
            << "the window is kept full";
    }
    for (size_t i = 0; i < written; ++i)
        if (buffer.data[i] != uint8_t(i * 7 + 1)) FAIL() << "byte " << i << " changed";
    const size_t rest = bytes - written;
    std::memset(buffer.data + written, 0xab, rest);
    prefault.Written(bytes);
    EXPECT_GE(prefault.WaitIdleForTesting() + page, bytes - page) << "the whole buffer once written";
}

TEST(ReplyPrefaultTest, StopsWhenDroppedMidwayAndLeavesBuffersWithoutWholePagesAlone)
{
    {
        FreshBuffer buffer(size_t(64) << 20);
        ASSERT_NE(buffer.map, MAP_FAILED);
        ReplyPrefault prefault(buffer.data, buffer.bytes);
        prefault.Written(3);
    }  // dropped while it may still be faulting in: waits for its thread, then the buffer goes
    std::vector<uint8_t> tiny(100, 5);
    ReplyPrefault none(tiny.data(), tiny.size());
    EXPECT_EQ(none.WaitIdleForTesting(), 0u);
    EXPECT_TRUE(none.Covers(tiny.data()));
    EXPECT_FALSE(none.Covers(tiny.data() + 1));
}

TEST(ReplyPrefaultTest, PoolTellsFreshBuffersFromKeptOnes)
{
    ReplyBufferPool pool;
    bool fresh = false;
    std::vector<uint8_t> a = pool.Take(size_t(2) << 20, &fresh);
    EXPECT_TRUE(fresh);
    const uint8_t* where = a.data();
    pool.Give(std::move(a));
    std::vector<uint8_t> b = pool.Take(size_t(1) << 20, &fresh);
    EXPECT_FALSE(fresh) << "a kept buffer is already mapped";
    EXPECT_EQ(b.data(), where);
    std::vector<uint8_t> c = pool.Take(100, &fresh);
    EXPECT_TRUE(fresh);
}
