/*
 * Implements the three-component counterparts of the Vector2Int functions: conversions from
 * Vector3 through Mathf, indexed access, in-place clamping, text and lengths. The two length
 * functions work in double throughout and narrow to float only in the result.
 */
#include "engine/math/Vector3Int.h"

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Vector3Int Vector3Int::FloorToInt(Vector3 v)
{
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}

Vector3Int Vector3Int::CeilToInt(Vector3 v)
{
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}

Vector3Int Vector3Int::RoundToInt(Vector3 v)
{
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}

int& Vector3Int::operator[](int index)
{
    assert(index >= 0 && index < 3);
    return index == 0 ? x : (index == 1 ? y : z);
}

int Vector3Int::operator[](int index) const
{
    assert(index >= 0 && index < 3);
    return index == 0 ? x : (index == 1 ? y : z);
}

float Vector3Int::Magnitude() const
{
    // In double so that large cells do not overflow the int square.
    double dx = x;
    double dy = y;
    double dz = z;
    // SqrMagnitude would overflow here even when each square fits in int: (30000, 30000, 30000)
    // sums to 2700000000.
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

void Vector3Int::Clamp(Vector3Int min, Vector3Int max)
{
    // The components are limited independently, so clamping to a box can change the vector's
    // direction: (10, 2, 0) within 0 to 5 becomes (5, 2, 0).
    x = Mathf::Clamp(x, min.x, max.x);
    y = Mathf::Clamp(y, min.y, max.y);
    z = Mathf::Clamp(z, min.z, max.z);
}

std::string Vector3Int::ToString() const
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

float Vector3Int::Distance(Vector3Int a, Vector3Int b)
{
    // The cast applies before the subtraction, so cells at opposite ends of the int range still
    // give a correct difference.
    double dx = static_cast<double>(a.x) - b.x;
    double dy = static_cast<double>(a.y) - b.y;
    double dz = static_cast<double>(a.z) - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

}  // namespace engine
