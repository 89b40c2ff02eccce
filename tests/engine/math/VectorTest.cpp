/*
 * Pins the arithmetic and conventions of the float and integer vector types with small cases that
 * can be worked by hand. Most tests call static functions and compare the result with a literal,
 * either through the vectors' own tolerant equality or through a helper with an explicit
 * tolerance. The damping test differs: it feeds position and velocity back in frame after frame,
 * so it checks a whole motion and where it ends.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// Compares per component and prints both whole vectors on failure, so one bad axis can be read in
// context.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString() << " vs " << expected.ToString();
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes)
{
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    // Worked by component: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_EQ(Vector3::Cross({1, 2, 3}, {4, 5, 6}), Vector3(-3, 6, -3));
}

TEST(VectorTest, EqualityNormalizeAndText)
{
    // Equality tolerates a difference of about 1e-6 but not one of 1e-4.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    // A vector this short normalizes to zero instead of being scaled up to unit length.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).Normalized().Magnitude(), 1.0f);
    Vector2 v{3, 4};
    v.Normalize();
    EXPECT_EQ(v, Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
    EXPECT_EQ(Vector2(-0.5f, 2.126f).ToString(), "(-0.50, 2.13)");
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).ToString(), "(1.00, 2.00, 3.00, 1.00)");
    EXPECT_EQ(Vector3Int(1, -2, 3).ToString(), "(1, -2, 3)");
    Vector3 indexed{4, 5, 6};
    indexed[1] = 9;
    EXPECT_EQ(indexed[0] + indexed[1] + indexed[2], 19.0f);
    EXPECT_EQ(Vector3(Vector2(1, 2), 3).ToVector2(), Vector2(1, 2));
}

TEST(VectorTest, Angles)
{
    struct Case {
        Vector3 from, to;
        float unsignedAngle, signedAboutUp;
    };
    // Turning from forward to right about up is positive and to left is negative. Opposite vectors
    // have a zero cross product and so no natural sign; the result must be +180. A zero vector
    // gives angle 0.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90, 90}, {Vector3::Forward(), Vector3::Left(), 90, -90},
        {Vector3::Forward(), {1, 0, 1}, 45, 45},        {Vector3::Forward(), Vector3::Back(), 180, 180},
        {Vector3::Forward(), Vector3::Zero(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.ToString());
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.unsignedAngle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::Up()), c.signedAboutUp, 1e-3f);
    }
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-3f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
}

TEST(VectorTest, ProjectionsAndReflection)
{
    // The axis need not be unit length: the dot product 8 over the squared length 4 scales (0, 2,
    // 0) by 2.
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    // A zero axis must give zero, not a division by zero.
    ExpectNear(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0});
    ExpectNear(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0});
    ExpectNear(Vector3::ClampMagnitude({0, 1, 0}, 2), {0, 1, 0});
}

TEST(VectorTest, InterpolationAndMovement)
{
    // Lerp limits the factor 2 to 1 and stops at the end point; the unclamped form extrapolates.
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), {10, 20, 30});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 2.0f), {20, 40, 60});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 40), {0, 0, 10});

    // Slerp turns at constant angular speed and blends the length.
    Vector3 half = Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::Forward()), 45.0f, 1e-3f);
    // Opposite directions define no single plane to turn in, so only the length and the angle are
    // checked, not the side taken.
    Vector3 opposite = Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f);
    EXPECT_NEAR(opposite.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(opposite, Vector3::Forward()), 90.0f, 1e-3f);

    // RotateTowards takes its angle limit in degrees.
    Vector3 turned = Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 2, 30, 0.5f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), turned, Vector3::Up()), 30.0f, 1e-3f);
    EXPECT_NEAR(turned.Magnitude(), 1.5f, 1e-5f);
    // Both limits exceed what remains, so the result lands on the target.
    ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 2, 100, 5), Vector3::Right() * 2);
}

TEST(VectorTest, SmoothDampArrivesWithoutOvershoot)
{
    const Vector3 target{10, -4, 2};
    // From rest, and with a running start toward the target (where an unguarded spring shoots past).
    for (Vector3 startVelocity : {Vector3::Zero(), target * 20.0f}) {
        SCOPED_TRACE(startVelocity.ToString());
        Vector3 position = Vector3::Zero();
        // SmoothDamp updates this velocity in place, so it must persist between frames. The dot
        // product checked in the loop turns negative once the position passes the target; -1e-4
        // leaves room for rounding.
        Vector3 velocity = startVelocity;
        for (int frame = 0; frame < 600; ++frame) {
            position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
            // Never past the target along the approach direction.
            ASSERT_GE(Vector3::Dot(target - position, target), -1e-4f) << "frame " << frame;
        }
        EXPECT_LT(Vector3::Distance(position, target), 1e-3f);
    }

    Vector2 position2 = Vector2::Zero();
    Vector2 velocity2 = Vector2::Zero();
    for (int frame = 0; frame < 600; ++frame)
        position2 = Vector2::SmoothDamp(position2, {3, 4}, velocity2, 0.25f, 1.0f, 1.0f / 60.0f);
    // Capped at one unit per second: ten seconds cover the distance of five.
    EXPECT_EQ(position2, Vector2(3, 4));
}

TEST(VectorTest, IntVectors)
{
    // Halves round to the even neighbour, so 2.5 gives 2 and -1.5 gives -2; the 3D case below
    // takes 0.5 to 0.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -1.5f}), Vector2Int(2, -2));
    EXPECT_EQ(Vector2Int::FloorToInt({2.5f, -1.5f}), Vector2Int(2, -2));
    // Ceiling moves toward positive infinity, so -1.5 becomes -1.
    EXPECT_EQ(Vector2Int::CeilToInt({2.5f, -1.5f}), Vector2Int(3, -1));
    EXPECT_EQ(Vector3Int::RoundToInt({0.5f, 1.5f, 3.7f}), Vector3Int(0, 2, 4));
    EXPECT_EQ(Vector3Int(1, 2, 3) * 2 - Vector3Int::One(), Vector3Int(1, 3, 5));
    EXPECT_FLOAT_EQ(Vector2Int(3, 4).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3Int::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    Vector2Int clamped{-5, 50};
    // Clamps in place, each component against its own bounds.
    clamped.Clamp({0, 0}, {10, 10});
    EXPECT_EQ(clamped, Vector2Int(0, 10));
    EXPECT_EQ(Vector2Int(1, 2).ToVector2(), Vector2(1, 2));
}

}  // namespace
}  // namespace engine
