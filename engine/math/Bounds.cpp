/*
 * Grows, tests and ray-casts a box stored as centre and half-size. Most work converts to minimum
 * and maximum corners, compares axis by axis, and converts back when the box changes. Distance
 * queries build on the clamped nearest point, and the ray test on the containment test.
 */
#include "engine/math/Bounds.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void Bounds::Encapsulate(Vector3 point)
{
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    // Two opposite corners are enough, since they hold the lowest and highest value on each axis.
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

void Bounds::Expand(float amount)
{
    // Extents are half-sizes, so an amount of 2 adds 1 to each extent and 2 to each edge.
    extents += Vector3(amount, amount, amount) * 0.5f;
}

void Bounds::Expand(Vector3 amount)
{
    extents += amount * 0.5f;
}

bool Bounds::Contains(Vector3 point) const
{
    Vector3 min = Min();
    Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const
{
    Vector3 min = Min(), max = Max();
    Vector3 otherMin = other.Min(), otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const
{
    Vector3 min = Min(), max = Max();
    return {Mathf::Clamp(point.x, min.x, max.x), Mathf::Clamp(point.y, min.y, max.y),
            Mathf::Clamp(point.z, min.z, max.z)};
}

float Bounds::SqrDistance(Vector3 point) const
{
    return (ClosestPoint(point) - point).SqrMagnitude();
}

bool Bounds::IntersectRay(Vector3 origin, Vector3 direction, float& distance) const
{
    // With unit length, the slab parameters below are distances along the ray.
    Vector3 dir = direction.Normalized();
    if (Contains(origin)) {
        distance = 0.0f;
        return true;
    }
    // A zero direction can hit only when the origin is inside, which was decided above.
    if (dir.SqrMagnitude() == 0.0f) return false;
    Vector3 min = Min(), max = Max();
    // Slab test: the ray is inside the box where it is inside all three axis slabs at once.
    float enter = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis];
        float d = dir[axis];
        // A ray parallel to this slab never crosses its faces. It misses if it starts outside
        // them; otherwise this axis sets no limit, and the division is avoided.
        if (std::fabs(d) < 1e-12f) {
            if (o < min[axis] || o > max[axis]) return false;
            continue;
        }
        float t1 = (min[axis] - o) / d;
        float t2 = (max[axis] - o) / d;
        // A negative direction component reaches the maximum face first, so the two are put in
        // order.
        if (t1 > t2) {
            float swap = t1;
            t1 = t2;
            t2 = swap;
        }
        // For a box from -1 to 1 on each axis, origin (-3, 0, 0) and direction +x give t1 = 2 and
        // t2 = 4, so the distance is 2.
        enter = Mathf::Max(enter, t1);
        exit = Mathf::Min(exit, t2);
        if (enter > exit) return false;
    }
    // The whole overlap lies behind the origin.
    if (exit < 0.0f) return false;
    distance = Mathf::Max(enter, 0.0f);
    return true;
}

std::string Bounds::ToString() const
{
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

}  // namespace engine
