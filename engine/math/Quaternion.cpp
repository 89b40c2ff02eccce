#include "engine/math/Quaternion.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Euler conversions run in double: near gimbal lock the float rounding of the matrix entries would
// otherwise decide the split between y and z.
struct QuatD {
    double x, y, z, w;
};

QuatD Multiply(const QuatD& a, const QuatD& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Below this cosine of the x angle the y and z turns are treated as one (gimbal lock).
constexpr double kGimbalCosine = 1e-6;

float WrapDegrees(double degrees)
{
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    if (result >= 360.0f) result = 0.0f;
    return result + 0.0f;  // turns -0 into +0 so text shows "0.00"
}

Vector3 PerpendicularTo(Vector3 unit)
{
    Vector3 axis = Vector3::Cross(unit, Vector3::Right());
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(unit, Vector3::Up());
    return axis.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    // A turn about one axis: the other two turns are the identity, every product with their zeros
    // vanishes, and what is left is that axis's sine and cosine. Adding 0.0 makes a sine of -0 the
    // +0 the sums of products give. Values that are not finite spread into every product: they
    // take the general way.
    if (xDegrees == 0.0f && yDegrees == 0.0f) {
        if (std::isfinite(zDegrees)) {
            const double h = zDegrees * kDegToRad * 0.5;
            return {0.0f, 0.0f, static_cast<float>(std::sin(h) + 0.0), static_cast<float>(std::cos(h))};
        }
    } else if (xDegrees == 0.0f && zDegrees == 0.0f) {
        if (std::isfinite(yDegrees)) {
            const double h = yDegrees * kDegToRad * 0.5;
            return {0.0f, static_cast<float>(std::sin(h) + 0.0), 0.0f, static_cast<float>(std::cos(h))};
        }
    } else if (yDegrees == 0.0f && zDegrees == 0.0f) {
        if (std::isfinite(xDegrees)) {
            const double h = xDegrees * kDegToRad * 0.5;
            return {static_cast<float>(std::sin(h) + 0.0), 0.0f, 0.0f, static_cast<float>(std::cos(h))};
        }
    }
    double hx = xDegrees * kDegToRad * 0.5;
    double hy = yDegrees * kDegToRad * 0.5;
    double hz = zDegrees * kDegToRad * 0.5;
    QuatD qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
    QuatD qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
    QuatD qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
    QuatD q = Multiply(Multiply(qy, qx), qz);
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

Quaternion Quaternion::Euler(Vector3 degrees)
{
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 Quaternion::EulerAngles() const
{
    double qx = x, qy = y, qz = z, qw = w;
    double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length < 1e-12) return Vector3::Zero();
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;
    // Entries of the rotation matrix R = Ry * Rx * Rz that the decomposition needs.
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // A turn about z or y alone (finite, so the length is): the other two angles have exact zero
    // sines over cosines near one, so they come out 0 whatever the signs of the zeros.
    if (x == 0.0f && std::isfinite(length)) {
        if (y == 0.0f) return {0.0f, 0.0f, WrapDegrees(std::atan2(m10, m11) * kRadToDeg)};
        if (z == 0.0f) return {0.0f, WrapDegrees(std::atan2(m02, m22) * kRadToDeg), 0.0f};
    }
    double sinX = -m12;
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double ax, ay, az;
    if (cosX > kGimbalCosine) {
        ax = std::atan2(sinX, cosX);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // x at +-90: only y -+ z is determined; put it all into y (with z = 0, R = Ry * Rx).
        ax = sinX > 0.0 ? kPi / 2.0 : -kPi / 2.0;
        ay = std::atan2(-m20, m00);
        az = 0.0;
    }
    return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    float length = axis.Magnitude();
    if (length < 1e-6f) return Identity();
    double half = degrees * kDegToRad * 0.5;
    double s = std::sin(half) / length;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const
{
    Quaternion q = Normalize(*this);
    double cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    double s = std::sqrt(1.0 - cw * cw);
    if (s < 1e-6) {
        degrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    degrees = static_cast<float>(2.0 * std::acos(cw) * kRadToDeg);
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)).Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 right = Vector3::Cross(upwards, f);
    if (right.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    right = right.Normalized();
    Vector3 up = Vector3::Cross(f, right);
    return FromAxes(right, up, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) return AngleAxis(180.0f, PerpendicularTo(a));
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::FromAxes(Vector3 right, Vector3 up, Vector3 forward)
{
    // The basis vectors are the matrix columns: m(row, col) = axis[col][row].
    double m00 = right.x, m01 = up.x, m02 = forward.x;
    double m10 = right.y, m11 = up.y, m12 = forward.y;
    double m20 = right.z, m21 = up.z, m22 = forward.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Pick the largest diagonal term so the square root never sees a tiny or negative value.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Normalize({static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

Quaternion Quaternion::Inverse(Quaternion rotation)
{
    float n = Dot(rotation, rotation);
    if (n < 1e-12f) return Identity();
    return {-rotation.x / n, -rotation.y / n, -rotation.z / n, rotation.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // atan2 of the relative rotation stays accurate for tiny angles, where acos of a dot would not.
    Quaternion r = Inverse(Normalize(a)) * Normalize(b);
    double vector =
        std::sqrt(static_cast<double>(r.x) * r.x + static_cast<double>(r.y) * r.y + static_cast<double>(r.z) * r.z);
    return static_cast<float>(2.0 * std::atan2(vector, std::fabs(static_cast<double>(r.w))) * kRadToDeg);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    double theta = std::acos(static_cast<double>(Mathf::Min(d, 1.0f)));
    double sinTheta = std::sin(theta);
    float wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
    float wb = static_cast<float>(std::sin(t * theta) / sinTheta);
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t)
{
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalize(Quaternion rotation)
{
    const float dot = Dot(rotation, rotation);
    // Already unit to the bit: dividing by sqrt(1) would return every component unchanged.
    if (dot == 1.0f) return rotation;
    float length = std::sqrt(dot);
    if (length < 1e-6f) return Identity();
    return {rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length};
}

std::string Quaternion::ToString() const
{
    char text[128];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z), static_cast<double>(w));
    return text;
}

bool operator==(Quaternion a, Quaternion b)
{
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
bool operator!=(Quaternion a, Quaternion b)
{
    return !(a == b);
}

}  // namespace engine
