/*
 * Checks Quaternion's conventions and conversions: which way each axis turns, the order in which
 * Euler angles apply, and the round trips through angles, axes and look directions. Rotations are
 * mostly compared with ==, which treats q and -q as equal, or by what they do to a vector. The
 * second half holds a reference version of the Euler conversions in double precision. The engine's
 * results for turns about one axis must match that reference bit by bit, so shortcuts for such
 * turns stay invisible to callers.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString() << " vs " << expected.ToString();
}

TEST(QuaternionTest, AxisConventions)
{
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{0, 180, 0}, Vector3::Right(), Vector3::Left()},
        // Z applies first, then X, then Y: Right -z90-> Up -x90-> Forward -y90-> Right.
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
        // Up -x90-> Forward -y90-> Right.
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.euler.ToString());
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
    // AngleAxis turns the same way as Euler about each axis.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Right()), Quaternion::Euler(90, 0, 0));
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Forward()), Quaternion::Euler(0, 0, 90));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY)
{
    const Vector3 euler{30, 50, 70};
    // The rightmost factor reaches the vector first, so the product is written Y, X, Z to apply Z,
    // X, Y.
    Quaternion composed = Quaternion::AngleAxis(euler.y, Vector3::Up()) *
                          Quaternion::AngleAxis(euler.x, Vector3::Right()) *
                          Quaternion::AngleAxis(euler.z, Vector3::Forward());
    EXPECT_EQ(Quaternion::Euler(euler), composed);
}

TEST(QuaternionTest, CompositionAppliesRightOperandFirst)
{
    Quaternion a = Quaternion::Euler(0, 90, 0);
    Quaternion b = Quaternion::Euler(90, 0, 0);
    Vector3 v{0.3f, -0.2f, 0.9f};
    ExpectNear((a * b) * v, a * (b * v));
    // Forward -b-> Down -a-> Down, while the other order gives Forward -a-> Right -b-> Right.
    ExpectNear((a * b) * Vector3::Forward(), Vector3::Down());
    ExpectNear((b * a) * Vector3::Forward(), Vector3::Right());
    EXPECT_NE(a * b, b * a);
}

TEST(QuaternionTest, EulerAnglesRoundTrip)
{
    // The inputs include angles beyond one turn, the poles at plus and minus 90 in x, a value just
    // short of the pole, and one slightly below zero that must wrap to just under 360.
    const Vector3 inputs[] = {
        {0, 0, 0},     {10, 20, 30},    {-10, -20, -30},  {370, 725, -30},   {89, 45, 10},
        {90, 30, 20},  {-90, 30, 20},   {270, 0, 45},     {180, 0, 0},       {0, 180, 0},
        {0, 0, 180},   {135, 225, 315}, {-45, 400, -400}, {359.5f, 0.5f, 1}, {1000, -1000, 720},
        {45, 90, 135}, {90, 0, 0},      {-90, 0, 0},      {89.999f, 10, 80}, {0, -0.001f, 0},
    };
    for (const Vector3& input : inputs) {
        SCOPED_TRACE(input.ToString());
        Quaternion q = Quaternion::Euler(input);
        Vector3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // The rotations are compared, not the angles, because different triples can name one
        // rotation: (135, 225, 315) and (45, 45, 135) are the same turn.
        EXPECT_EQ(Quaternion::Euler(e), q) << "read back " << e.ToString();
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.01f);
    }
}

TEST(QuaternionTest, EulerAnglesReadsBackPlainAnglesAndGimbalLock)
{
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(-10, 370, -30).EulerAngles(), {350, 10, 330}, 1e-3f);
    // At x = 90 only y - z matters; the whole turn is reported in y.
    ExpectNear(Quaternion::Euler(90, 50, 20).EulerAngles(), {90, 30, 0}, 1e-2f);
    // At x = -90 the sum y + z matters instead of the difference: 50 + 20 = 70.
    ExpectNear(Quaternion::Euler(-90, 50, 20).EulerAngles(), {270, 70, 0}, 1e-2f);
}

TEST(QuaternionTest, LookRotation)
{
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // The fourth row looks almost straight down, where up is nearly parallel to forward and the
    // sideways axis is badly conditioned. The last one needs a roll, since its up leans to the
    // right.
    const Case cases[] = {
        {{1, 0, 0}, Vector3::Up()},      {{0, 0, -1}, Vector3::Up()}, {{1, 1, 1}, Vector3::Up()},
        {{0, -1, 0.01f}, Vector3::Up()}, {{0, 0, 1}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward.ToString());
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
        // Up ends up in the plane of forward and the wanted up, on the wanted side.
        Vector3 up = q * Vector3::Up();
        // The cross product is the normal of the plane through forward and the wanted up; a zero
        // dot product means the resulting up has no part outside that plane.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).Normalized()), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    // A zero vector has no direction, so the answer is identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Up parallel to forward still looks the right way.
    ExpectNear(Quaternion::LookRotation(Vector3::Up(), Vector3::Up()) * Vector3::Forward(), Vector3::Up());
}

TEST(QuaternionTest, FromToRotation)
{
    // The last two pairs are exact opposites. Their cross product is zero, so it gives no axis and
    // some perpendicular one must be chosen.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::Forward(), Vector3::Right()}, {{1, 2, 3}, {-3, 0.5f, 2}}, {Vector3::Up(), Vector3::Up()},
        {Vector3::Forward(), Vector3::Back()},  {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from.ToString() + " -> " + to.ToString());
        Quaternion q = Quaternion::FromToRotation(from, to);
        ExpectNear(q * from.Normalized(), to.Normalized());
        // Reaching the target direction is not enough: the turn must also be the shortest, with no
        // extra twist about the target.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(from, to), 1e-2f);
    }
}

TEST(QuaternionTest, InverseAngleAndAngleAxis)
{
    Quaternion q = Quaternion::Euler(20, 130, -40);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::Identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});

    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 100, 0)), 90.0f, 1e-3f);
    // At 0.05 degrees w is about 1 - 9.5e-8, less than two float steps from 1. An angle taken by
    // acos from a float dot product would come out near 0.056 and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0, 0.05f)), 0.05f, 1e-3f);
    // Negating all four components leaves the rotation the same, so the angle between the two must
    // be 0 and not 360.
    Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_EQ(negated, q);
    EXPECT_NEAR(Quaternion::Angle(negated, q), 0.0f, 1e-3f);

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(75, Vector3{1, 2, -2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    ExpectNear(axis, Vector3{1, 2, -2}.Normalized());
    Quaternion::Identity().ToAngleAxis(angle, axis);
    // Only the angle is checked, since a turn of 0 has no particular axis.
    EXPECT_EQ(angle, 0.0f);
}

TEST(QuaternionTest, InterpolationAndRotateTowards)
{
    Quaternion from = Quaternion::Identity();
    Quaternion to = Quaternion::Euler(0, 120, 0);
    EXPECT_EQ(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 60, 0));
    // Slerp clamps the factor to 1 and stops at the target; the unclamped version carries on to
    // 1.5 * 120 = 180 degrees.
    EXPECT_EQ(Quaternion::Slerp(from, to, 2.0f), to);
    EXPECT_EQ(Quaternion::SlerpUnclamped(from, to, 1.5f), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Quaternion::Lerp(from, to, 0.5f), Quaternion::Euler(0, 60, 0));
    // The short way: from 350 to 10 passes through 0, not 180.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f), from);

    Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-3f);
    EXPECT_EQ(step, Quaternion::Euler(0, 30, 0));
    // The step is larger than the 120 degrees left, so it ends at the target without passing it.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 500.0f), to);
}

// The general conversions, term by term, as the oracle for the one-axis short ways.
struct RefQuat {
    // Doubles hold the intermediate results, so rounding to float happens once, at the end.
    double x, y, z, w;
};

// The Hamilton product with no term left out: as with the engine's operator, the result applies b
// first and then a. Products with zero are kept because they decide the sign of a zero result.
RefQuat RefMultiply(const RefQuat& a, const RefQuat& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr double kRefPi = 3.14159265358979323846;

// Builds one half-angle quaternion per axis and multiplies them as Y * X * Z, even when two of the
// angles are zero. For z = 90 the half angle is 45 degrees, which gives (0, 0, 0.7071, 0.7071).
Quaternion RefEuler(float xd, float yd, float zd)
{
    double hx = xd * (kRefPi / 180.0) * 0.5, hy = yd * (kRefPi / 180.0) * 0.5, hz = zd * (kRefPi / 180.0) * 0.5;
    RefQuat q = RefMultiply(RefMultiply({0.0, std::sin(hy), 0.0, std::cos(hy)}, {std::sin(hx), 0.0, 0.0, std::cos(hx)}),
                            {0.0, 0.0, std::sin(hz), std::cos(hz)});
    return {float(q.x), float(q.y), float(q.z), float(q.w)};
}

// Brings an angle in degrees into the range from 0 up to but not including 360. NaN passes through
// as NaN.
float RefWrap(double degrees)
{
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 here.
    if (wrapped < 0.0) wrapped += 360.0;
    float result = float(wrapped);
    // A tiny negative angle such as -1e-30 becomes 360 when the turn is added, and values just
    // below 360 can round up to it as a float. Both have to read as 0.
    if (result >= 360.0f) result = 0.0f;
    // Adding +0 turns a -0 into +0 and changes nothing else.
    return result + 0.0f;
}

// Normalises in double, works out the rotation matrix entries it needs and reads the angles from
// them with atan2. Input of any usable length is accepted; a length near zero gives zero angles
// instead of a division by zero.
Vector3 RefEulerAngles(Quaternion r)
{
    double qx = r.x, qy = r.y, qz = r.z, qw = r.w;
    double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length < 1e-12) return Vector3::Zero();
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz), m02 = 2.0 * (qx * qz + qw * qy), m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz), m12 = 2.0 * (qy * qz - qw * qx), m20 = 2.0 * (qx * qz - qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // cosX is a square root and so not negative, which keeps x between -90 and 90 before wrapping;
    // steeper pitches show up as half turns in y and z.
    double sinX = -m12, cosX = std::sqrt(m02 * m02 + m22 * m22);
    // Near the pole m02 and m22 are both almost zero and atan2 would read noise. A NaN also fails
    // this comparison and takes the path below, which gives x = 270 and z = 0 with y as NaN.
    if (cosX > 1e-6)
        return {RefWrap(std::atan2(sinX, cosX) * (180.0 / kRefPi)), RefWrap(std::atan2(m02, m22) * (180.0 / kRefPi)),
                RefWrap(std::atan2(m10, m11) * (180.0 / kRefPi))};
    // At the pole y and z turn about the same line, so z is fixed at 0 and y takes the whole turn.
    return {RefWrap((sinX > 0.0 ? kRefPi / 2.0 : -kRefPi / 2.0) * (180.0 / kRefPi)),
            RefWrap(std::atan2(-m20, m00) * (180.0 / kRefPi)), 0.0f};
}

// Bit patterns tell -0 from +0 and let a NaN equal itself, which == on floats does not.
std::array<uint32_t, 4> Bits(Quaternion q)
{
    return {std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
            std::bit_cast<uint32_t>(q.w)};
}

std::array<uint32_t, 3> Bits(Vector3 v)
{
    return {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
}

TEST(QuaternionTest, TurnsAboutOneAxisMatchTheGeneralConversionsBitForBit)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Covers both zeros, values so small that their sine is subnormal or zero, both sides of 90
    // and 180, whole and multiple turns, very large angles, and infinities and NaN.
    const float angles[] = {0.0f,    -0.0f,  1e-30f,  -1e-30f, 1e-45f, 0.5f,    1.0f,   -1.0f,  30.0f,
                            45.0f,   89.99f, 90.0f,   -90.0f,  90.01f, 135.0f,  179.9f, 180.0f, -180.0f,
                            180.1f,  270.0f, -270.0f, 359.9f,  360.0f, -360.0f, 361.0f, 540.0f, 720.0f,
                            -725.5f, 1e6f,   -3.7e7f, inf,     -inf,   nan};
    // When w is NaN in both, the other components are not compared.
    auto same = [](Quaternion a, Quaternion b) { return Bits(a) == Bits(b) || (std::isnan(a.w) && std::isnan(b.w)); };
    for (float a : angles) {
        // A -0 compares equal to 0 and so looks like an unused axis, yet its sign can still reach
        // the result.
        for (float zero : {0.0f, -0.0f}) {
            SCOPED_TRACE(testing::Message() << "angle " << a << " other " << zero);
            EXPECT_TRUE(same(Quaternion::Euler(zero, zero, a), RefEuler(zero, zero, a)));
            EXPECT_TRUE(same(Quaternion::Euler(zero, a, zero), RefEuler(zero, a, zero)));
            EXPECT_TRUE(same(Quaternion::Euler(a, zero, zero), RefEuler(a, zero, zero)));
            EXPECT_TRUE(same(Quaternion::Euler(a, zero, -zero), RefEuler(a, zero, -zero)));
            for (Quaternion q : {RefEuler(zero, zero, a), RefEuler(zero, a, zero), RefEuler(a, zero, zero)}) {
                // Besides q itself, this tries the reverse turn in both of its sign forms and a
                // copy three times as long, which only reads correctly if the length is divided
                // out.
                for (Quaternion r : {q, Quaternion{q.x, q.y, q.z, -q.w}, Quaternion{-q.x, -q.y, -q.z, q.w},
                                     Quaternion{q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f}}) {
                    const Vector3 got = r.EulerAngles(), want = RefEulerAngles(r);
                    EXPECT_TRUE(Bits(got) == Bits(want))
                        << r.ToString() << " gives " << got.ToString() << " vs " << want.ToString();
                }
            }
        }
    }
    // Zero components of either sign with the turn's sine or cosine zero too, and a zero rotation.
    for (Quaternion r : {Quaternion{0.0f, -0.0f, 1.0f, 0.0f}, Quaternion{-0.0f, 0.0f, -1.0f, -0.0f},
                         Quaternion{0.0f, 1.0f, -0.0f, 0.0f}, Quaternion{-0.0f, -1.0f, 0.0f, -0.0f},
                         Quaternion{0.0f, 0.0f, 0.0f, -1.0f}, Quaternion{0.0f, 0.0f, 0.0f, 0.0f},
                         Quaternion{0.0f, 0.0f, inf, 1.0f}, Quaternion{0.0f, 0.0f, 1.0f, nan}}) {
        const Vector3 got = r.EulerAngles(), want = RefEulerAngles(r);
        EXPECT_TRUE(Bits(got) == Bits(want))
            << r.ToString() << " gives " << got.ToString() << " vs " << want.ToString();
    }
}

TEST(QuaternionTest, NormalizeKeepsAUnitRotationAndScalesOthers)
{
    const Quaternion unit{-0.0f, 0.0f, 0.6f, 0.8f};
    // The next check rests on this: 0.6 and 0.8 are not exact as floats, but the squared length
    // must come out as exactly 1 for the quaternion to count as already normalised.
    ASSERT_EQ(Quaternion::Dot(unit, unit), 1.0f);
    // Compared by bits, so the -0 in x has to survive as well.
    EXPECT_EQ(Bits(Quaternion::Normalize(unit)), Bits(unit));
    EXPECT_EQ(Bits(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 1.0f})), Bits(Quaternion{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Bits(Quaternion::Normalize({-0.0f, 0.0f, 0.0f, -1.0f})), Bits(Quaternion{-0.0f, 0.0f, 0.0f, -1.0f}));
    EXPECT_EQ(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 2.0f}), Quaternion::Identity());
    EXPECT_EQ(Quaternion::Normalize({0.0f, 0.0f, 3.0f, 4.0f}), (Quaternion{0.0f, 0.0f, 0.6f, 0.8f}));
    // A zero quaternion cannot be scaled to length 1, so identity is returned instead of NaN.
    EXPECT_EQ(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::Identity());
}

}  // namespace
}  // namespace engine
