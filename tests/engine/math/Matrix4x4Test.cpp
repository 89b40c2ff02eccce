/*
 * Checks Matrix4x4 against results worked out without it: points moved by hand through scale,
 * rotation and position, inverses multiplied back to identity, and known corners of the
 * projections. Matrices act on column vectors, so in a product the right operand applies first,
 * and the flat index counts down the columns. Two tests compare products and unit-scale TRS bit by
 * bit with a plain reference calculation, so a faster way of computing them may not change a
 * signed zero, an infinity or a subnormal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString() << " vs " << expected.ToString();
}

void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The rows go from identity through uniform to uneven scale. The last pitches to 89 degrees, close
// to where Euler angles degenerate, so the rotation is compared as a quaternion and not as angles.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
    {{-5, 0.5f, 7}, {30, -60, 15}, {1, 3, 0.5f}},
    {{10, -20, 30}, {89, 200, -45}, {0.25f, 4, 1}},
};

TEST(Matrix4x4Test, TrsTransformsPointsAndDecomposes)
{
    const Vector3 point{0.5f, -1.5f, 2.0f};
    for (const TrsCase& c : kTrsCases) {
        SCOPED_TRACE(c.euler.ToString());
        Quaternion rotation = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
        // The order is scale, then rotate, then move.
        Vector3 expected = c.position + rotation * Vector3::Scale(c.scale, point);
        ExpectNear(m.MultiplyPoint(point), expected);
        ExpectNear(m.MultiplyPoint3x4(point), expected);
        // A vector is a direction with length, so the position must not be added.
        ExpectNear(m.MultiplyVector(point), rotation * Vector3::Scale(c.scale, point));
        ExpectNear(m, Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(c.scale));

        ExpectNear(m.GetPosition(), c.position);
        ExpectNear(m.LossyScale(), c.scale);
        EXPECT_EQ(m.Rotation(), rotation);
        // A rotation has determinant 1, so only the scales are left: {1, 3, 0.5} gives 1.5.
        EXPECT_NEAR(m.Determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
    }
    // A mirrored matrix reports the mirror in x and still recovers the rotation.
    Quaternion r = Quaternion::Euler(10, 20, 30);
    // One negative scale turns the determinant negative. The rotation can only be recovered if
    // that sign is first taken out of one axis.
    Matrix4x4 mirrored = Matrix4x4::TRS(Vector3::Zero(), r, {-2, 1, 1});
    ExpectNear(mirrored.LossyScale(), {-2, 1, 1});
    EXPECT_EQ(mirrored.Rotation(), r);
}

TEST(Matrix4x4Test, InverseUndoesTheTransform)
{
    for (const TrsCase& c : kTrsCases) {
        SCOPED_TRACE(c.euler.ToString());
        Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        Matrix4x4 inverse = m.Inverse();
        ExpectNear(m * inverse, Matrix4x4::Identity());
        ExpectNear(inverse * m, Matrix4x4::Identity());
        ExpectNear(inverse.MultiplyPoint(m.MultiplyPoint({3, -4, 5})), {3, -4, 5});
    }
    Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    ExpectNear(projection * projection.Inverse(), Matrix4x4::Identity());
    // A scale of 0 flattens y and cannot be undone, so Inverse answers with the zero matrix as its
    // sign of failure.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4Test, ProductOrderRowsColumnsAndTranspose)
{
    Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Right operand first: turn Forward to Right, then move.
    ExpectNear((move * turn).MultiplyPoint(Vector3::Forward()), {11, 0, 0});
    // Here the move comes first: Forward goes to (10, 0, 1), and the quarter turn about y then
    // sends x to -z and z to x, giving (1, 0, -10).
    ExpectNear((turn * move).MultiplyPoint(Vector3::Forward()), {1, 0, -10});

    Matrix4x4 m;
    m.SetRow(1, {1, 2, 3, 4});
    // The column is written after the row and overwrites the element they share, so row 1 ends in
    // 6 and not 4.
    m.SetColumn(3, {5, 6, 7, 8});
    EXPECT_EQ(m.m(1, 0), 1.0f);
    EXPECT_EQ(m.m(1, 3), 6.0f);
    EXPECT_EQ(m[13], 6.0f);  // column-major: column 3, row 1
    EXPECT_EQ(m.GetRow(1), Vector4(1, 2, 3, 6));
    EXPECT_EQ(m.Transpose().GetColumn(1), m.GetRow(1));
    EXPECT_TRUE(Matrix4x4().IsIdentity());
}

// The product summed element by element, from +0 in k order: what every element of a * b must equal
// to the bit, signed zeros, infinities, NaNs and subnormals included.
TEST(Matrix4x4Test, ProductMatchesTheElementSumBitForBit)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The values are picked to hit the corners of float arithmetic: 1e30 * 1e30 overflows to
    // infinity, tiny products vanish to zero, and infinity times zero makes NaN.
    const float entries[] = {0.0f,   -0.0f, 1.0f, -1.0f, 0.1f, -3.75f, 1e30f,  -1e30f,
                             1e-38f, tiny,  inf,  -inf,  nan,  7.0f,   0.333f, -2.5e-6f};
    auto fill = [&](int seed) {
        Matrix4x4 m;
        // Since 7 and 16 share no factor, the index visits all sixteen entries once per matrix;
        // the seed only shifts where the sequence starts.
        for (int i = 0; i < 16; ++i) m[i] = entries[size_t((i * 7 + seed * 5 + seed * seed) % 16)];
        return m;
    };
    std::vector<Matrix4x4> cases{Matrix4x4(), Matrix4x4::Zero(),
                                 Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, -60, 15), {1, 3, 0.5f}),
                                 Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000)};
    // Multiplying -0 by positive numbers gives products of -0, the case where the starting value
    // of the sum shows.
    Matrix4x4 negativeZeros = Matrix4x4::Zero();
    for (int i = 0; i < 16; ++i) negativeZeros[i] = -0.0f;
    cases.push_back(negativeZeros);
    for (int seed = 0; seed < 12; ++seed) cases.push_back(fill(seed));
    // Plain == would call -0 and +0 equal, so the raw bits are compared instead.
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    for (const Matrix4x4& a : cases)
        for (const Matrix4x4& b : cases) {
            const Matrix4x4 product = a * b;
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col) {
                    // Starting from +0 matters: +0 plus four products of -0 stays +0, whereas
                    // adding up only the products would give -0.
                    float sum = 0.0f;
                    for (int k = 0; k < 4; ++k) sum += a.m(row, k) * b.m(k, col);
                    const float got = product.m(row, col);
                    // A NaN only has to be met by a NaN. Which sign and payload it carries is left
                    // open here.
                    if (std::isnan(sum))
                        EXPECT_TRUE(std::isnan(got)) << row << "," << col;
                    else
                        EXPECT_EQ(bits(got), bits(sum)) << row << "," << col << ": " << got << " vs " << sum;
                }
        }
}

// TRS with unit scale: every entry the rotation's entry times 1, as the general scaling gives it, to
// the bit (not-a-number payloads included), whatever the quaternion holds.
TEST(Matrix4x4Test, UnitScaleTrsMatchesTheScaledRotationBitForBit)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float signaling = std::numeric_limits<float>::signaling_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // Several of these are no rotations at all: far from unit length, infinite or NaN. TRS must
    // still agree with Rotate on them.
    const Quaternion cases[] = {
        Quaternion::Identity(),        Quaternion::Euler(30, -60, 15), Quaternion::Euler(0, 0, 90),
        {-0.0f, -0.0f, -0.0f, 1.0f},   {0.0f, 0.0f, 0.0f, -1.0f},      {0.5f, 0.5f, 0.5f, 0.5f},
        {3.0f, -2.0f, 1e20f, 4.0f},    {tiny, -tiny, tiny, 1.0f},      {1e-20f, 0.0f, -1e-20f, -0.0f},
        {inf, 0.0f, 0.0f, 1.0f},       {0.0f, -inf, inf, 0.0f},        {nan, 0.0f, 0.0f, 1.0f},
        {0.0f, 0.0f, signaling, 1.0f},
    };
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    // Negative zero and infinity show whether the position reaches the last column untouched.
    const Vector3 position(1.5f, -0.0f, inf);
    for (const Quaternion& q : cases) {
        const Matrix4x4 rotation = Matrix4x4::Rotate(q);
        const Matrix4x4 trs = Matrix4x4::TRS(position, q, Vector3::One());
        // Volatile keeps the compiler from dropping the multiplication. Times 1 is not a no-op on
        // bits, because arithmetic turns a signaling NaN into a quiet one.
        volatile float unit = 1.0f;  // the product the general scaling makes at run time
        const float one = unit;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(bits(trs.m(row, col)), bits(rotation.m(row, col) * one))
                    << q.ToString() << " " << row << "," << col;
        for (int row = 0; row < 4; ++row) EXPECT_EQ(bits(trs.m(row, 3)), bits(Vector4(position, 1.0f)[row]));
        for (int col = 0; col < 3; ++col) EXPECT_EQ(bits(trs.m(3, col)), bits(0.0f));
    }
}

TEST(Matrix4x4Test, ProjectionsAndLookAt)
{
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 10.0f);
    // View space looks along +z: the near plane maps to clip depth -1, the far plane to +1.
    ExpectNear(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, 10}), {0, 0, 1});
    // At 90 degrees the frustum edge at depth 5 is at y = 5 and x = 5 * aspect.
    ExpectNear(p.MultiplyPoint({10, 5, 5}), {1, 1, p.MultiplyPoint({0, 0, 5}).z});

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0, 10);
    // The right, bottom and near limits land on 1, -1 and -1, so the near plane at 0 maps to depth
    // -1.
    ExpectNear(o.MultiplyPoint({4, -2, 0}), {1, -1, -1});
    ExpectNear(o.MultiplyPoint({0, 0, 10}), {0, 0, 1});

    // LookAt gives the pose of an object standing at the first point and facing the second, not
    // its inverse as a view matrix would be: the position reads back as it was passed in.
    Matrix4x4 look = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 13}, Vector3::Up());
    ExpectNear(look.GetPosition(), {1, 2, 3});
    ExpectNear(look.MultiplyVector(Vector3::Forward()), Vector3::Forward());
    Matrix4x4 lookRight = Matrix4x4::LookAt(Vector3::Zero(), {5, 0, 0}, Vector3::Up());
    ExpectNear(lookRight.MultiplyVector(Vector3::Forward()), Vector3::Right());
}

}  // namespace
}  // namespace engine
