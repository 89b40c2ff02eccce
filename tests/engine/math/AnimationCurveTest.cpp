#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, LinearCurveIsTheLine)
{
    AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    for (float t = 1.0f; t <= 3.0f; t += 0.125f) EXPECT_NEAR(line.Evaluate(t), 2 + (t - 1) * 2, 1e-5f) << t;
    // Clamp holds the end values outside the keys.
    EXPECT_EQ(line.Evaluate(-10), 2.0f);
    EXPECT_EQ(line.Evaluate(10), 6.0f);
}

TEST(AnimationCurveTest, EaseInOutIsFlatAtTheEndsAndSymmetric)
{
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    EXPECT_NEAR(ease.Evaluate(1), 5.0f, 1e-5f);
    // Hermite with flat tangents is smoothstep: 3s^2 - 2s^3.
    EXPECT_NEAR(ease.Evaluate(0.5f), 10 * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.5f) + ease.Evaluate(1.5f), 10.0f, 1e-5f);
    EXPECT_LT(ease.Evaluate(0.01f), 0.01f);
}

TEST(AnimationCurveTest, TangentsAreScaledBySegmentDuration)
{
    // One segment of duration 4 with slope 1 at both ends is the line v = t, whatever the duration.
    AnimationCurve curve({Keyframe(0, 0, 1, 1), Keyframe(4, 4, 1, 1)});
    EXPECT_NEAR(curve.Evaluate(1), 1.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(3), 3.0f, 1e-5f);
    // Only the left key's out and the right key's in tangent shape the segment.
    AnimationCurve bent({Keyframe(0, 0, 99, 0), Keyframe(1, 0, 2, -99)});
    // h11(0.5) = 0.125 - 0.25 = -0.125, times inTangent 2 times duration 1.
    EXPECT_NEAR(bent.Evaluate(0.5f), -0.25f, 1e-5f);
    // An infinite tangent holds the left value (a step).
    AnimationCurve step({Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, WrapModes)
{
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
    struct Case {
        AnimationCurve::WrapMode mode;
        float time;
        float expected;
    };
    using Mode = AnimationCurve::WrapMode;
    const Case cases[] = {
        {Mode::Clamp, 3, 4},       {Mode::Clamp, -1, 0},       {Mode::Loop, 3, 2},
        {Mode::Loop, -0.5f, 3},    {Mode::Loop, 4.5f, 1},      {Mode::PingPong, 3, 2},
        {Mode::PingPong, 3.5f, 1}, {Mode::PingPong, -0.5f, 1}, {Mode::PingPong, 4.5f, 1},
    };
    for (const Case& c : cases) {
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.time;
    }
    // Pre and post are independent.
    curve.preWrapMode = Mode::Clamp;
    curve.postWrapMode = Mode::Loop;
    EXPECT_EQ(curve.Evaluate(-1), 0.0f);
    EXPECT_NEAR(curve.Evaluate(3), 2.0f, 1e-5f);
}

TEST(AnimationCurveTest, EditingKeys)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(5), 0.0f);
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.Evaluate(-3), 20.0f);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[1].value, 10.0f);
    EXPECT_EQ(curve[7].value, 0.0f);

    // Moving the first key past the last re-sorts it.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 2);
    EXPECT_EQ(curve.Keys().front().time, 1.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 0)), 0);  // time taken by another key: unchanged
    EXPECT_EQ(curve[0].value, 10.0f);
    EXPECT_EQ(curve.MoveKey(9, Keyframe(5, 0)), -1);

    EXPECT_TRUE(curve.RemoveKey(1));
    EXPECT_FALSE(curve.RemoveKey(5));
    ASSERT_EQ(curve.Length(), 2);

    curve.SetKeys({Keyframe(5, 1), Keyframe(0, 3), Keyframe(5, 2)});
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].value, 1.0f);

    AnimationCurve smooth({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 4)});
    smooth.SmoothTangents(1, 0);
    EXPECT_FLOAT_EQ(smooth[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(smooth[1].outTangent, 2.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 5, 7).Evaluate(2.5f), 7.0f);
}

}  // namespace
}  // namespace engine
