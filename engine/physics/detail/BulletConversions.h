#pragma once
// Conversions between the engine's math types and Bullet's, and the poses the sync compares.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

inline btVector3 ToBt(Vector3 v)
{
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v)
{
    return Vector3(float(v.x()), float(v.y()), float(v.z()));
}
inline btQuaternion ToBt(Quaternion q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q)
{
    return Quaternion(float(q.x()), float(q.y()), float(q.z()), float(q.w()));
}

/// A position and rotation in world space.
struct Pose {
    Vector3 pos;
    Quaternion rot;
};

// Exact comparisons: the sync only acts on values that really changed.
inline bool Same(Vector3 a, Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool Same(Quaternion a, Quaternion b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool Same(const Pose& a, const Pose& b)
{
    return Same(a.pos, b.pos) && Same(a.rot, b.rot);
}

inline btTransform ToBt(const Pose& p)
{
    return btTransform(ToBt(p.rot), ToBt(p.pos));
}

inline Pose TransformPose(const Transform* t)
{
    return {t->GetPosition(), t->GetRotation()};
}

inline Vector3 Abs(Vector3 v)
{
    return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

}  // namespace engine
