/*
 * Checks easing as a function of progress: exact ends, known values in between, overshoot, and
 * easing along an AnimationCurve. The first test casts each index below Easing::Count to Ease, so
 * the named eases must be numbered from 0 without gaps. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne)
{
    for (int i = 0; i < Easing::Count; ++i) {
        const Ease ease = Ease(i);
        SCOPED_TRACE(std::string(Easing::Name(ease)));
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
        // Just inside the ends the formulas themselves must already be close to them.
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-6f), 0.0f, 2e-3f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
        // Starts as Unset, so a Parse that returns true without writing its result is caught by
        // the comparison.
        Ease parsed = Ease::Unset;
        EXPECT_TRUE(Easing::Parse(Easing::Name(ease), parsed));
        EXPECT_EQ(parsed, ease);
    }
}

TEST(EaseTest, KnownMidpoints)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Two worked entries: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and InExpo at 0.5 is 2^(5 -
    // 10) = 0.03125. OutBack mirrors InBack, 1 - (-0.0876975) = 1.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.86603f},   {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(EaseTest, OvershootingEasesPassTheEnd)
{
    float backPeak = 0.0f, elasticPeak = 0.0f, strongerBackPeak = 0.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = float(i) / 100.0f;
        backPeak = std::max(backPeak, Easing::Evaluate(Ease::OutBack, t));
        strongerBackPeak = std::max(strongerBackPeak, Easing::Evaluate(Ease::OutBack, t, 4.0f));
        elasticPeak = std::max(elasticPeak, Easing::Evaluate(Ease::OutElastic, t));
    }
    EXPECT_GT(backPeak, 1.05f);
    EXPECT_GT(strongerBackPeak, backPeak) << "the overshoot argument must reach the back ease";
    EXPECT_GT(elasticPeak, 1.05f);
}

TEST(EaseTest, CurveEasingSpreadsOverTheCurvesKeyTimes)
{
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    // The keys span times 0 to 2, so progress 0.5 reads the curve at time 1, where the line is at
    // 0.5. Using progress directly as time would give 0.25.
    EXPECT_NEAR(Easing::Evaluate(line, 0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(line, 1.0f), 1.0f, 1e-5f);
    EXPECT_EQ(Easing::Evaluate(AnimationCurve(), 0.5f), 0.0f);
}
