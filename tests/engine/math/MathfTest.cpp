/*
 * Pins down the scalar helpers of Mathf, mostly with tables of inputs and expected outputs. The
 * tables lean on the edges: halves, negative values, zero lengths, equal ends, angles across 0/360
 * and numbers too large for an int. SmoothDamp and PerlinNoise have no simple expected values, so
 * they are run many times and checked for properties that must hold at every step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfTest, RoundsHalvesToEven)
{
    // Exact halves go to the even neighbour, so 1.5 and 2.5 both give 2. Values beyond the range
    // of int stop at its limits, and NaN gives 0.
    const std::pair<float, int> cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {0.49f, 0},
        {0.51f, 1},
        {-0.51f, -1},
        {2.0f, 2},
        {-7.25f, -7},
        {1e20f, std::numeric_limits<int>::max()},
        {-1e20f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(input), expected) << input;
        if (std::isfinite(input) && std::fabs(input) < 1e9f) {
            EXPECT_EQ(Mathf::Round(input), static_cast<float>(expected)) << input;
        }
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(MathfTest, RepeatAndPingPong)
{
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps into the range from 0 up to length, also for negative input: -0.5 with length 1
    // gives 0.5. PingPong has a period of twice the length: 2.5 with length 2 is on the way back,
    // at 4 - 2.5 = 1.5. A length of 0 gives 0 from both rather than NaN.
    const Case cases[] = {
        {0, 2, 0, 0},  {1, 2, 1, 1},           {3, 2, 1, 1},          {4, 2, 0, 0},          {5, 2, 1, 1},
        {-1, 2, 1, 1}, {-0.5f, 1, 0.5f, 0.5f}, {7.5f, 2.5f, 0, 2.5f}, {2.5f, 2, 0.5f, 1.5f}, {1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-6f) << c.t << " " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-6f) << c.t << " " << c.length;
    }
}

TEST(MathfTest, AnglesTakeTheShortWay)
{
    // The difference lies above -180 and up to +180, so an exact half turn is +180 whichever way
    // it is asked for. Whole turns drop out: 720 to 10 is 10.
    const std::tuple<float, float, float> deltas[] = {
        {0, 90, 90},   {0, 270, -90},  {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {180, 0, 180}, {0, -180, 180}, {0, 540, 180}, {720, 10, 10},  {-170, 170, -20},
    };
    for (const auto& [current, target, expected] : deltas)
        EXPECT_NEAR(Mathf::DeltaAngle(current, target), expected, 1e-4f) << current << " -> " << target;

    // The result is the start plus part of the short difference and is not wrapped back: 350 to 10
    // gives 350 + 10 = 360, and 0 to 270 gives -45. The factor is clamped to 0..1.
    const std::tuple<float, float, float, float> lerps[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 270, 0.5f, -45}, {0, 90, 2.0f, 90}, {0, 90, -1.0f, 0},
    };
    for (const auto& [a, b, t, expected] : lerps)
        EXPECT_NEAR(Mathf::LerpAngle(a, b, t), expected, 1e-4f) << a << " -> " << b << " at " << t;

    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // The gap is 20 degrees, less than the step of 30, so the target itself comes back: 10, not
    // 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathfTest, InterpolationHelpers)
{
    // The ends may be reversed: 2.5 between 10 and 0 is 7.5 / 10 = 0.75. Equal ends give 0 instead
    // of dividing by zero.
    const std::tuple<float, float, float, float> inverse[] = {
        {0, 10, 5, 0.5f}, {10, 0, 2.5f, 0.75f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {3, 3, 3, 0},
    };
    for (const auto& [a, b, v, expected] : inverse) EXPECT_FLOAT_EQ(Mathf::InverseLerp(a, b, v), expected);

    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot)
{
    const float dt = 1.0f / 60.0f;
    struct Case {
        float from, to, maxSpeed, startVelocity;
    };
    // A running start toward the target is where an unguarded spring would shoot past it.
    const Case cases[] = {
        {0, 10, Mathf::Infinity, 0},   {10, -5, Mathf::Infinity, 0},   {0, 10, 4.0f, 0},
        {0, 10, Mathf::Infinity, 100}, {10, -5, Mathf::Infinity, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " max " << c.maxSpeed);
        float value = c.from;
        float velocity = c.startVelocity;
        // The sign lets the same two assertions serve rising and falling runs.
        float direction = c.to > c.from ? 1.0f : -1.0f;
        // 600 frames of 1/60 s make 10 seconds, far longer than the smooth time of 0.3, so the
        // value must have settled by the end. Velocity is passed by reference and carries the
        // spring's state between calls.
        for (int frame = 0; frame < 600; ++frame) {
            float next = Mathf::SmoothDamp(value, c.to, velocity, 0.3f, c.maxSpeed, dt);
            ASSERT_GE((next - value) * direction, 0.0f) << "moved backwards at frame " << frame;
            ASSERT_LE((next - c.to) * direction, 0.0f) << "overshot at frame " << frame;
            // Each step of the spring may only be a little above the speed cap.
            if (c.startVelocity == 0) {
                // Only the row capped at 4 is really limited here, to about 4 / 60 = 0.067 a
                // frame; with an infinite cap the bound is infinite too.
                ASSERT_LE(std::fabs(next - value), c.maxSpeed * dt * 1.01f + 1e-6f);
            }
            value = next;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
    float velocity = 3;
    // With no time passed, the value and the velocity must both stay as they were.
    EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.3f, Mathf::Infinity, 0), 1.0f);
    EXPECT_EQ(velocity, 3.0f);

    // Across 0/360 the angle version heads up through 360 rather than down through 180.
    float angle = 350;
    velocity = 0;
    for (int frame = 0; frame < 600; ++frame)
        angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, dt);
    // The angle is not wrapped and ends near 370, so it is compared with 10 through DeltaAngle.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0f, 1e-2f);
    EXPECT_GT(angle, 350.0f);
}

TEST(MathfTest, ComparisonsAndOverloads)
{
    // The tolerance grows with the size of the values: 0.5 is close enough at a million, but
    // 0.00001 is too much at 1. Next to zero only a tiny absolute margin is left, so even 1e-30
    // counts as different.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());

    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Zero of either sign counts as positive.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);

    // Mixed int and float arguments resolve to the float versions; all-int stays int.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Max(1, 2.0f)), float>);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
    // An empty list gives 0 instead of reading a first element that does not exist.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
}

TEST(MathfTest, PowersOfTwo)
{
    // A tie for the closest power goes up: 3 gives 4, 6 gives 8 and 12 gives 16, while 5 gives 4.
    // Zero and negative values give 1 in both columns. 1 << 30 is the largest power of two an int
    // can hold.
    const std::tuple<int, bool, int, int> cases[] = {
        // value, is power, next, closest
        {0, false, 1, 1},         {1, true, 1, 1},           {2, true, 2, 2},    {3, false, 4, 4},
        {5, false, 8, 4},         {6, false, 8, 8},          {11, false, 16, 8}, {12, false, 16, 16},
        {1024, true, 1024, 1024}, {1025, false, 2048, 1024}, {-4, false, 1, 1},  {1 << 30, true, 1 << 30, 1 << 30},
    };
    for (const auto& [value, isPower, next, closest] : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(value), isPower) << value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(value), next) << value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(value), closest) << value;
    }
}

TEST(MathfTest, PerlinNoiseIsDeterministicSmoothAndInRange)
{
    float lowest = 1, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        // The samples cover negative and positive coordinates and mostly fall between whole
        // numbers.
        float x = static_cast<float>(i) * 0.137f - 50.0f;
        float y = static_cast<float>(i % 37) * 0.291f - 3.0f;
        float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
        ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f) << x << ", " << y;
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    // Guards against noise that stays in range only because it hardly leaves the middle.
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);
    // Gradient noise is zero at whole-number coordinates, which is 0.5 once moved into the 0..1
    // range.
    EXPECT_EQ(Mathf::PerlinNoise(3, -7), 0.5f);
}

}  // namespace
}  // namespace engine
