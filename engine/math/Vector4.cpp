/*
 * Implements the four-component vector operations that need a square root, an arc cosine, text
 * formatting or an index check. Every length here derives from SqrMagnitude, and MoveTowards and
 * ClampMagnitude compare squares first, taking a root only when the vector must change. Lerp
 * limits t, then hands over to LerpUnclamped.
 */
#include "engine/math/Vector4.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {

float& Vector4::operator[](int index)
{
    assert(index >= 0 && index < 4);
    return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
}

float Vector4::operator[](int index) const
{
    assert(index >= 0 && index < 4);
    return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
}

float Vector4::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector4 Vector4::Normalized() const
{
    float length = Magnitude();
    return length > 1e-5f ? *this / length : Zero();
}

std::string Vector4::ToString() const
{
    char text[128];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z), static_cast<double>(w));
    return text;
}

float Vector4::Distance(Vector4 a, Vector4 b)
{
    return (a - b).Magnitude();
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta)
{
    Vector4 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    // The sign test is needed because squaring hides the sign: at distance 1, a delta of -2 would
    // pass 1 <= 4 and snap to the target instead of stepping away. The zero test prevents 0/0
    // below.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector4::Angle(Vector4 from, Vector4 to)
{
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos returns NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

Vector4 Vector4::ClampMagnitude(Vector4 vector, float maxLength)
{
    if (vector.SqrMagnitude() > maxLength * maxLength) return vector.Normalized() * maxLength;
    return vector;
}

}  // namespace engine
