#pragma once
#include <array>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A 4x4 float matrix stored column-major (element (row, col) at values[col * 4 + row]), used on
/// column vectors: transformed = M * v. So A * B applies B first. Plain value type.
struct Matrix4x4 {
    std::array<float, 16> values{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// The identity matrix.
    constexpr Matrix4x4() = default;

    /// The identity matrix.
    static constexpr Matrix4x4 Identity() { return Matrix4x4{}; }
    /// The all-zero matrix (also what Inverse gives for a singular matrix).
    static Matrix4x4 Zero();
    /// Translate * Rotate * Scale: a point is scaled, then rotated, then moved (TRS(p, r, s) * v = p + r * (s v)).
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// A pure translation.
    static Matrix4x4 Translate(Vector3 offset);
    /// A pure rotation (the quaternion is assumed unit length).
    static Matrix4x4 Rotate(Quaternion rotation);
    /// A pure axis-aligned scale.
    static Matrix4x4 Scale(Vector3 scale);
    /// Perspective projection for a camera looking along +z in its own space (left-handed view space):
    /// vertical field of view in degrees, width/height aspect; view depth `nearPlane` maps to clip z -1 and
    /// `farPlane` to +1, clip w = view z. Degenerate arguments (zero aspect, equal planes) give Zero().
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    /// Orthographic projection of the view box [left, right] x [bottom, top] x [nearPlane, farPlane]
    /// (view looks along +z) onto the clip cube [-1, 1]^3. Degenerate boxes give Zero().
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    /// The transform that places an object at `from` with its Forward pointing at `to` and its Up as close
    /// to `up` as possible (an object-to-world matrix; its Inverse is the matching view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    /// Element at (row, col), both 0..3.
    float& m(int row, int col) { return values[static_cast<size_t>(col * 4 + row)]; }
    /// Element at (row, col), both 0..3.
    float m(int row, int col) const { return values[static_cast<size_t>(col * 4 + row)]; }
    /// Element by column-major index 0..15.
    float& operator[](int index) { return values[static_cast<size_t>(index)]; }
    /// Element by column-major index 0..15.
    float operator[](int index) const { return values[static_cast<size_t>(index)]; }

    /// Column `index` (0..3).
    Vector4 GetColumn(int index) const;
    /// Row `index` (0..3).
    Vector4 GetRow(int index) const;
    /// Replaces column `index` (0..3).
    void SetColumn(int index, Vector4 column);
    /// Replaces row `index` (0..3).
    void SetRow(int index, Vector4 row);
    /// The translation part (column 3).
    Vector3 GetPosition() const { return {m(0, 3), m(1, 3), m(2, 3)}; }
    /// The rotation of the upper 3x3 part with scale divided out; assumes no shear.
    Quaternion Rotation() const;
    /// The scale of the upper 3x3 part (column lengths; x negated when the part mirrors); assumes no shear.
    Vector3 LossyScale() const;
    /// True when every element equals the identity's exactly.
    bool IsIdentity() const;

    /// `point` transformed with the full matrix, divided by the resulting w (w of 0 leaves it undivided).
    Vector3 MultiplyPoint(Vector3 point) const;
    /// `point` transformed as an affine point (bottom row ignored); faster than MultiplyPoint.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    /// `vector` transformed by the upper 3x3 part (no translation).
    Vector3 MultiplyVector(Vector3 vector) const;

    /// The inverse; Zero() when the matrix is singular.
    Matrix4x4 Inverse() const;
    /// Rows and columns swapped.
    Matrix4x4 Transpose() const;
    /// The determinant.
    float Determinant() const;
    /// Four lines of four values with five decimals, rows top to bottom.
    std::string ToString() const;
};

/// Matrix product; (a * b) * v == a * (b * v).
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
/// Matrix times column vector.
Vector4 operator*(const Matrix4x4& matrix, Vector4 vector);
/// Approximate: every column equal as Vector4 == (squared difference below 1e-10).
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
/// Negation of ==.
bool operator!=(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine
