/*
 * Implements the Vector2Int functions that rely on Mathf, square roots or strings. Conversions
 * from Vector2 and Clamp work on each component separately, while lengths are computed in double
 * and narrowed to float at the end.
 */
#include "engine/math/Vector2Int.h"

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Vector2Int Vector2Int::FloorToInt(Vector2 v)
{
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
}
Vector2Int Vector2Int::CeilToInt(Vector2 v)
{
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
}
Vector2Int Vector2Int::RoundToInt(Vector2 v)
{
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
}

int& Vector2Int::operator[](int index)
{
    assert(index >= 0 && index < 2);
    return index == 0 ? x : y;
}

int Vector2Int::operator[](int index) const
{
    assert(index >= 0 && index < 2);
    return index == 0 ? x : y;
}

float Vector2Int::Magnitude() const
{
    // In double so that large cells do not overflow the int square.
    double dx = x;
    double dy = y;
    // SqrMagnitude is not reused because it multiplies as int: 50000 squared is 2500000000, above
    // the int maximum of 2147483647.
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

void Vector2Int::Clamp(Vector2Int min, Vector2Int max)
{
    x = Mathf::Clamp(x, min.x, max.x);
    y = Mathf::Clamp(y, min.y, max.y);
}

std::string Vector2Int::ToString() const
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

float Vector2Int::Distance(Vector2Int a, Vector2Int b)
{
    // Widening one operand before subtracting keeps the difference itself from overflowing, as
    // 2000000000 minus -2000000000 would in int.
    double dx = static_cast<double>(a.x) - b.x;
    double dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace engine
