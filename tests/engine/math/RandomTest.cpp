/*
 * Exercises the engine's random generator through seeded runs, so a failure repeats identically on
 * the next run. The tests move from the raw integer stream, which is pinned to exact values, to
 * what is derived from it: integer and float ranges, points, rotations and colours. Each local
 * generator advances with every draw, so the order and number of calls matter when two sequences
 * are compared. The last test uses the shared global generator and reseeds it before each draw.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/math/Random.h"

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence)
{
    Random a(42);
    Random b(42);
    Random other(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t value = a.NextUInt();
        ASSERT_EQ(value, b.NextUInt());
        // The third generator also draws once per pass, so values are compared at the same
        // position, and one chance match does not fail the test.
        differs |= value != other.NextUInt();
    }
    EXPECT_TRUE(differs);

    // Reseeding and restoring a saved state both replay exactly.
    a.InitState(7);
    // Taken before the draws; the replay below must repeat them in the same order, Value and then
    // Range.
    Random::State saved = a.GetState();
    float first = a.Value();
    int second = a.Range(0, 1000);
    a.SetState(saved);
    EXPECT_EQ(a.Value(), first);
    EXPECT_EQ(a.Range(0, 1000), second);
}

TEST(RandomTest, SequenceIsPinned)
{
    // Replays and shared seeds depend on these exact numbers on every platform (xoshiro128** seeded
    // through splitmix64); a change here breaks saved sequences.
    Random r(12345);
    EXPECT_EQ(r.NextUInt(), 0x89f4befdu);
    EXPECT_EQ(r.NextUInt(), 0x94e95a78u);
    EXPECT_EQ(r.NextUInt(), 0x7a8293bcu);
    Random zero(0);
    EXPECT_EQ(zero.NextUInt(), 0xdec9045du);
    EXPECT_EQ(zero.NextUInt(), 0x9a089d75u);
}

TEST(RandomTest, IntRangeNeverReturnsMax)
{
    struct Case {
        int min, max;
    };
    // Equal bounds return that value, while {5, 0} mirrors to 1 through 5.
    const Case cases[] = {{0, 5}, {-3, 3}, {10, 11}, {7, 7}, {5, 0}, {INT_MIN, INT_MAX}, {-1, -4}};
    Random r(1);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(c.min, c.max);
            seen.insert(v);
            if (c.min < c.max) {
                ASSERT_GE(v, c.min);
                ASSERT_LT(v, c.max);
            } else if (c.min > c.max) {
                // Mirrored: (max, min].
                ASSERT_GT(v, c.max);
                ASSERT_LE(v, c.min);
            } else {
                ASSERT_EQ(v, c.min);
            }
        }
        // Widened before subtracting, because INT_MAX - INT_MIN is 4294967295 and would overflow
        // an int.
        long long span = static_cast<long long>(c.max) - c.min;
        // Narrow spans must produce every permitted value: {-1, -4} has span -3 and yields -3, -2
        // and -1.
        if (span != 0 && std::llabs(span) <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), std::llabs(span));
        }
    }
}

TEST(RandomTest, FloatRangesStayInBounds)
{
    Random r(2);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float ranged = r.Range(-2.5f, 7.25f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 7.25f);
        float reversed = r.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        Quaternion q = r.RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        Color c = r.ColorHSV(0, 1, 0.5f, 1, 0.5f, 1);
        ASSERT_EQ(c.a, 1.0f);
        ASSERT_LE(c.MaxColorComponent(), 1.0f);
        // The largest RGB component equals the HSV value, drawn here from 0.5 to 1; the margin
        // absorbs rounding.
        ASSERT_GE(c.MaxColorComponent(), 0.5f - 1e-6f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, GlobalGeneratorIsSeedable)
{
    Random::InitGlobalState(99);
    int first = Random::Global().Range(0, 1000000);
    Random::InitGlobalState(99);
    EXPECT_EQ(Random::Global().Range(0, 1000000), first);
    EXPECT_EQ(Random(99).Range(0, 1000000), first);
}

}  // namespace
}  // namespace engine
