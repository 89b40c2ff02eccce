/*
 * Builds, applies, inverts and takes apart 4x4 transforms that act on column vectors, so in a * b
 * the right-hand matrix acts first and translation sits in column 3. Elements are stored column
 * after column, a layout the matrix product reads directly. Most builders write only the entries
 * that differ from the identity and so depend on a default-constructed matrix being the identity.
 * Perspective, Ortho and Inverse return the zero matrix for input they cannot handle, so callers
 * can get a matrix that collapses everything.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/math/Mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::Zero()
{
    Matrix4x4 result;
    result.values.fill(0.0f);
    return result;
}

// Equals Translate * Rotate * Scale without the two products: a point is scaled first, then
// rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    Matrix4x4 result = Rotate(rotation);
    // Most objects have unit scale: a product with 1 gives every entry back bit for bit (the
    // entries are sums and products, so any not-a-number among them is already quiet).
    const bool unit = scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f;
    for (int row = 0; row < 3 && !unit; ++row) {
        // Scaling on the right multiplies whole columns, so each rotated axis gets its own factor.
        // Multiplying rows instead would scale along the parent's axes after the rotation.
        result.m(row, 0) *= scale.x;
        result.m(row, 1) *= scale.y;
        result.m(row, 2) *= scale.z;
    }
    result.m(0, 3) = position.x;
    result.m(1, 3) = position.y;
    result.m(2, 3) = position.z;
    return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset)
{
    Matrix4x4 result;
    result.m(0, 3) = offset.x;
    result.m(1, 3) = offset.y;
    result.m(2, 3) = offset.z;
    return result;
}

// Expects a unit quaternion, as nothing here normalises it; other lengths give a matrix that is
// not a pure rotation. A quarter turn about z has z = w = 0.7071, which makes m(1, 0) = 1 and m(0,
// 0) = 0, so +x turns to +y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    result.m(0, 0) = 1.0f - 2.0f * (yy + zz);
    result.m(0, 1) = 2.0f * (xy - wz);
    result.m(0, 2) = 2.0f * (xz + wy);
    result.m(1, 0) = 2.0f * (xy + wz);
    result.m(1, 1) = 1.0f - 2.0f * (xx + zz);
    result.m(1, 2) = 2.0f * (yz - wx);
    result.m(2, 0) = 2.0f * (xz - wy);
    result.m(2, 1) = 2.0f * (yz + wx);
    result.m(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale)
{
    Matrix4x4 result;
    result.m(0, 0) = scale.x;
    result.m(1, 1) = scale.y;
    result.m(2, 2) = scale.z;
    return result;
}

// Projects a view that looks along +z, with `fovDegrees` as the full vertical angle. After the
// divide by w, depth runs from -1 at the near plane to 1 at the far plane: with planes 1 and 3 the
// depth row is 2z - 3, giving -1 / 1 and 3 / 3.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane)
{
    float tangent = std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    if (aspect == 0.0f || farPlane == nearPlane || tangent == 0.0f) return Zero();
    float focal = 1.0f / tangent;
    float depth = farPlane - nearPlane;
    // Starts from zero because m(3, 3) has to be 0: w must be the view depth alone, which m(3, 2)
    // copies from z.
    Matrix4x4 result = Zero();
    result.m(0, 0) = focal / aspect;
    result.m(1, 1) = focal;
    result.m(2, 2) = (farPlane + nearPlane) / depth;
    result.m(2, 3) = -2.0f * farPlane * nearPlane / depth;
    result.m(3, 2) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    // Each range is mapped linearly onto [-1, 1], so an empty range would divide by zero. With
    // left 0 and right 10, x becomes 0.2x - 1. Swapped bounds are accepted and flip that axis.
    if (right == left || top == bottom || farPlane == nearPlane) return Zero();
    Matrix4x4 result;
    result.m(0, 0) = 2.0f / (right - left);
    result.m(1, 1) = 2.0f / (top - bottom);
    result.m(2, 2) = 2.0f / (farPlane - nearPlane);
    result.m(0, 3) = -(right + left) / (right - left);
    result.m(1, 3) = -(top + bottom) / (top - bottom);
    result.m(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return result;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up)
{
    // Yields the pose of an object standing at `from`, taking its local space to the outer one. A
    // view matrix, which goes the other way, is the inverse of this.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const
{
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column)
{
    m(0, index) = column.x;
    m(1, index) = column.y;
    m(2, index) = column.z;
    m(3, index) = column.w;
}

void Matrix4x4::SetRow(int index, Vector4 row)
{
    m(index, 0) = row.x;
    m(index, 1) = row.y;
    m(index, 2) = row.z;
    m(index, 3) = row.w;
}

Vector3 Matrix4x4::LossyScale() const
{
    Vector3 right = GetColumn(0).ToVector3();
    Vector3 up = GetColumn(1).ToVector3();
    Vector3 forward = GetColumn(2).ToVector3();
    // Column lengths lose their sign, so a mirrored basis is detected by its negative triple
    // product and the sign is put on x. Which axis was really flipped can't be recovered: a scale
    // of (1, -2, 3) reads back as (-1, 2, 3).
    float mirror = Vector3::Dot(Vector3::Cross(right, up), forward) < 0.0f ? -1.0f : 1.0f;
    return {right.Magnitude() * mirror, up.Magnitude(), forward.Magnitude()};
}

Quaternion Matrix4x4::Rotation() const
{
    Vector3 scale = LossyScale();
    // Columns too short to divide by carry no usable direction. Only x can be negative, so only x
    // needs fabs.
    if (std::fabs(scale.x) < 1e-8f || scale.y < 1e-8f || scale.z < 1e-8f) return Quaternion::Identity();
    // Dividing the first column by its signed scale also undoes a mirror, so the axes passed on
    // have the handedness of a rotation.
    return Quaternion::FromAxes(GetColumn(0).ToVector3() / scale.x, GetColumn(1).ToVector3() / scale.y,
                                GetColumn(2).ToVector3() / scale.z);
}

bool Matrix4x4::IsIdentity() const
{
    // Compares the stored floats with no tolerance, so a matrix that is off by rounding is not the
    // identity.
    return values == Identity().values;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    Vector4 r = *this * Vector4(p, 1.0f);
    // Affine matrices give w = 1 and the divide changes nothing. With w = 0 the point has no
    // finite image, and the undivided xyz is returned.
    if (r.w == 0.0f) return r.ToVector3();
    return r.ToVector3() / r.w;
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only while the bottom row is
// (0, 0, 0, 1); projections need the full version.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

// Leaves out column 3, so translation has no effect. Surface normals under uneven scale need the
// inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

namespace {

// 2x2 minors of the top two rows (s) and bottom two rows (c); the determinant and every cofactor of the
// 4x4 are sums of their products. Double keeps near-singular camera matrices usable.
struct Minors {
    // Both arrays run through the column pairs in the order 01, 02, 03, 12, 13, 23, and Inverse
    // relies on that indexing.
    double s[6];
    double c[6];
    double determinant;
};

Minors ComputeMinors(const Matrix4x4& a)
{
    auto e = [&a](int row, int col) { return static_cast<double>(a.m(row, col)); };
    Minors r{};
    r.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    r.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    r.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    r.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    r.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    r.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    r.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    r.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    r.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    r.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    r.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    r.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    // Laplace expansion: each top minor meets the bottom minor of the two remaining columns, so
    // the indices add up to 5. For a diagonal of 2, 3, 4, 5 only s[0] = 6 and c[5] = 20 survive,
    // giving 120.
    r.determinant =
        r.s[0] * r.c[5] - r.s[1] * r.c[4] + r.s[2] * r.c[3] + r.s[3] * r.c[2] - r.s[4] * r.c[1] + r.s[5] * r.c[0];
    return r;
}

}  // namespace

float Matrix4x4::Determinant() const
{
    return static_cast<float>(ComputeMinors(*this).determinant);
}

Matrix4x4 Matrix4x4::Inverse() const
{
    Minors n = ComputeMinors(*this);
    // Tested in double and against exact zero, so tiny matrices still invert: a uniform scale of
    // 1e-20 has determinant 1e-60, which Determinant() returns as 0 in float.
    if (n.determinant == 0.0 || !std::isfinite(n.determinant)) return Zero();
    auto e = [this](int row, int col) { return static_cast<double>(m(row, col)); };
    const double* s = n.s;
    const double* c = n.c;
    double inv = 1.0 / n.determinant;
    // The adjugate, that is the cofactors already transposed. The first two columns are built from
    // the bottom minors and the last two from the top ones. Entries stay undivided here and are
    // scaled by `inv` in double, then rounded to float once on storing.
    double r[4][4] = {
        {(e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]), (-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]),
         (e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]), (-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3])},
        {(-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]), (e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]),
         (-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]), (e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1])},
        {(e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]), (-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]),
         (e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]), (-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0])},
        {(-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]), (e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]),
         (-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]), (e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0])},
    };
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) result.m(row, col) = static_cast<float>(r[row][col] * inv);
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) result.m(row, col) = m(col, row);
    return result;
}

std::string Matrix4x4::ToString() const
{
    std::string text;
    char line[128];
    for (int row = 0; row < 4; ++row) {
        std::snprintf(line, sizeof line, "%.5f\t%.5f\t%.5f\t%.5f\n", static_cast<double>(m(row, 0)),
                      static_cast<double>(m(row, 1)), static_cast<double>(m(row, 2)), static_cast<double>(m(row, 3)));
        text += line;
    }
    return text;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    // Column c of the product is a's columns weighted by b's column c. Each element is summed from
    // +0 in k order, as sum += a(row, k) * b(k, c) does, four rows at a time: the same bits.
    using Lanes = float __attribute__((vector_size(16)));
    Lanes column[4];
    // Copying with memcpy avoids any alignment demand on `values`, which the vector type would
    // impose through a pointer cast.
    std::memcpy(column, a.values.data(), sizeof column);
    Matrix4x4 result;
    for (int c = 0; c < 4; ++c) {
        const float* weights = b.values.data() + c * 4;
        // Starting from +0 matters for the sign of zero: a sum of only -0 terms comes out as +0,
        // as in the scalar loop.
        Lanes sum = Lanes{};
        sum += column[0] * weights[0];
        sum += column[1] * weights[1];
        sum += column[2] * weights[2];
        sum += column[3] * weights[3];
        std::memcpy(result.values.data() + c * 4, &sum, sizeof sum);
    }
    return result;
}

// Translation is weighted by v.w, so w = 1 moves a point and w = 0 leaves a direction in place.
Vector4 operator*(const Matrix4x4& matrix, Vector4 v)
{
    Vector4 result;
    for (int row = 0; row < 4; ++row)
        result[row] = matrix.m(row, 0) * v.x + matrix.m(row, 1) * v.y + matrix.m(row, 2) * v.z + matrix.m(row, 3) * v.w;
    return result;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    // Equality is whatever Vector4's comparison makes of each column, unlike IsIdentity, which
    // compares the stored floats directly.
    for (int col = 0; col < 4; ++col)
        if (a.GetColumn(col) != b.GetColumn(col)) return false;
    return true;
}

bool operator!=(const Matrix4x4& a, const Matrix4x4& b)
{
    return !(a == b);
}

}  // namespace engine
