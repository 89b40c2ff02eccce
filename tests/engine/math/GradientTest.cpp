/*
 * Checks how Gradient turns a time into a colour in its blended and fixed modes. Colour keys and
 * alpha keys are separate lists with their own times, and Evaluate looks them up independently
 * before joining the results. Times outside the keys take the nearest end key.
 */
#include <gtest/gtest.h>

#include "engine/math/Gradient.h"

namespace engine {
namespace {

class GradientTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Keys given out of order on purpose: the gradient sorts them.
        gradient.SetKeys({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}, {Color::Green(), 0.5f}},
                         {{0.0f, 0.2f}, {1.0f, 0.8f}});
    }
    Gradient gradient;
};

TEST_F(GradientTest, BlendInterpolatesColourAndAlphaSeparately)
{
    struct Case {
        float time;
        Color expected;
    };
    // Alpha runs from 0 at time 0.2 to 1 at time 0.8, so at 0.25 it is 0.05 / 0.6 = 0.0833 while
    // the colour is already halfway from red to green.
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 0}},
        {0.0f, {1, 0, 0, 0}},
        {0.25f, {0.5f, 0.5f, 0, 0.0833333f}},
        {0.5f, {0, 1, 0, 0.5f}},
        {0.75f, {0, 0.5f, 0.5f, 0.9166667f}},
        {2.0f, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Color actual = gradient.Evaluate(c.time);
        EXPECT_NEAR(actual.r, c.expected.r, 1e-5f) << c.time;
        EXPECT_NEAR(actual.g, c.expected.g, 1e-5f) << c.time;
        EXPECT_NEAR(actual.b, c.expected.b, 1e-5f) << c.time;
        EXPECT_NEAR(actual.a, c.expected.a, 1e-5f) << c.time;
    }
}

TEST_F(GradientTest, FixedTakesTheFirstKeyAtOrAfterTime)
{
    gradient.mode = GradientMode::Fixed;
    EXPECT_EQ(gradient.Evaluate(0.0f), Color(1, 0, 0, 0));
    // The next colour key is green at 0.5, but the next alpha key is the one at 0.2, which still
    // holds 0.
    EXPECT_EQ(gradient.Evaluate(0.1f), Color(0, 1, 0, 0));
    EXPECT_EQ(gradient.Evaluate(0.5f), Color(0, 1, 0, 1));
    EXPECT_EQ(gradient.Evaluate(0.51f), Color(0, 0, 1, 1));
    EXPECT_EQ(gradient.Evaluate(5.0f), Color(0, 0, 1, 1));
}

TEST(GradientDefaultTest, StartsWhiteAndEmptyListsReadWhiteOpaque)
{
    Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.3f), Color::White());
    gradient.SetKeys({}, {});
    EXPECT_EQ(gradient.Evaluate(0.3f), Color::White());
}

}  // namespace
}  // namespace engine
