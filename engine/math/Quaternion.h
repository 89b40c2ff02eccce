#pragma once
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation as a unit quaternion {x, y, z, w}. Angles at this interface are degrees; a positive angle
/// about an axis turns the way Cross does in this left-handed space (about Up, Forward turns toward Right).
/// Euler angles apply Z first, then X, then Y: Euler(x, y, z) = AngleAxis(y, Up) * AngleAxis(x, Right) *
/// AngleAxis(z, Forward).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// The identity rotation.
    constexpr Quaternion() = default;
    /// Raw components; the caller keeps them unit length for a rotation.
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    /// The rotation that changes nothing.
    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by Euler angles in degrees, applied Z, then X, then Y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    /// Rotation by Euler angles (degrees) packed in a vector.
    static Quaternion Euler(Vector3 degrees);
    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation. When x is
    /// at +-90 (gimbal lock) z is reported as 0 and y carries the whole turn about the vertical.
    Vector3 EulerAngles() const;

    /// Rotation by `degrees` about `axis` (need not be unit); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// This rotation as an angle in degrees [0, 360] about a unit axis; identity gives 0 about Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    /// Rotation whose Forward points along `forward` and whose Up lies as close to `upwards` as possible.
    /// Identity for a zero `forward`; when `upwards` is parallel to `forward` the shortest turn from
    /// Forward is used.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    /// Shortest rotation turning direction `from` onto direction `to`; identity when either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// Rotation whose local axes are the given orthonormal basis vectors (the columns of its matrix).
    static Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward);

    /// The opposite rotation (conjugate over squared length); identity for a zero quaternion.
    static Quaternion Inverse(Quaternion rotation);
    /// Four-component dot product.
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees [0, 180] needed to turn `a` into `b`.
    static float Angle(Quaternion a, Quaternion b);
    /// Spherical interpolation the short way round, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation the short way round without clamping t.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalized linear interpolation the short way round, t clamped to [0, 1]; cheaper than Slerp.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Normalized linear interpolation without clamping t.
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Turns `from` toward `to` by at most `maxDegreesDelta`; lands exactly on `to` once within reach.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    /// `rotation` scaled to unit length; identity when it is nearly zero.
    static Quaternion Normalize(Quaternion rotation);
    /// This quaternion scaled to unit length; identity when it is nearly zero.
    Quaternion Normalized() const { return Normalize(*this); }
    /// Scales this quaternion to unit length in place.
    void Normalize() { *this = Normalize(*this); }
    /// Text like "(0.00, 0.00, 0.00, 1.00)".
    std::string ToString() const;
};

// The two products are inline: the car's world pose, wheels and cameras run them thousands of times
// a frame, and a call costs about as much as the sums.

/// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
inline Quaternion operator*(Quaternion a, Quaternion b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
/// `point` rotated by `rotation` (assumed unit length).
inline Vector3 operator*(Quaternion rotation, Vector3 point)
{
    Vector3 u{rotation.x, rotation.y, rotation.z};
    Vector3 t = 2.0f * Vector3::Cross(u, point);
    return point + rotation.w * t + Vector3::Cross(u, t);
}
/// Approximate: the two describe the same rotation (|dot| > 1 - 1e-6); q and -q are equal.
bool operator==(Quaternion a, Quaternion b);
/// Negation of ==.
bool operator!=(Quaternion a, Quaternion b);

}  // namespace engine
