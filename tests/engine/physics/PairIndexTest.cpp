#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

#include "engine/physics/PairIndex.h"

using engine::PairIndex;

namespace {
struct Record {};
}  // namespace

// Adds and takes out pairs at random over a small key space (so runs collide, wrap and grow) and
// checks every key against a plain map after each change.
TEST(PairIndexTest, AgreesWithAMapThroughAddsAndRemovals)
{
    PairIndex<Record> index;
    std::map<std::pair<uint64_t, uint64_t>, Record*> model;
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int op = 0; op < 4000; ++op) {
        uint64_t a = 1 + next(24), b = 1 + next(24);
        if (a > 12) a |= uint64_t(next(3)) << 32;  // generations in the high bits, as in handles
        auto key = std::make_pair(a, b);
        if (model.count(key)) {
            index.Erase(a, b);
            model.erase(key);
        } else {
            auto* p = reinterpret_cast<Record*>(uintptr_t(op + 1) * 16);
            index.Insert(a, b, p);
            model[key] = p;
        }
        ASSERT_EQ(index.Size(), model.size()) << op;
        for (uint64_t x = 1; x <= 24; ++x)
            for (uint64_t g = 0; g < 3; ++g)
                for (uint64_t y = 1; y <= 24; ++y) {
                    uint64_t ka = x | (g << 32);
                    auto it = model.find({ka, y});
                    ASSERT_EQ(index.Find(ka, y), it == model.end() ? nullptr : it->second) << op;
                }
    }
    index.Erase(999, 999);  // absent: no change
    EXPECT_EQ(index.Size(), model.size());
}
