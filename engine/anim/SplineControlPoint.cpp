/*
 * Answers where a control point sits on its spline by finding the Spline on the parent object and
 * looking itself up there on each call. Order and relative position therefore reflect the spline's
 * last Refresh, while GetPosition reads the live transform.
 */
#include "engine/anim/SplineControlPoint.h"

#include "engine/anim/Spline.h"
#include "engine/core/GameObject.h"

namespace engine {

// Looks only at the direct parent, matching Refresh, which gathers direct children.
Spline* SplineControlPoint::GetSpline() const
{
    Transform* parent = GetTransform()->GetParent();
    return parent ? parent->GetGameObject()->GetComponent<Spline>() : nullptr;
}

int SplineControlPoint::GetIndex() const
{
    Spline* s = GetSpline();
    return s ? s->IndexOf(this) : -1;
}

float SplineControlPoint::GetRelativePosition() const
{
    Spline* s = GetSpline();
    return s ? s->RelativePositionOf(s->IndexOf(this)) : 0.0f;
}

bool SplineControlPoint::IsLast() const
{
    Spline* s = GetSpline();
    if (!s) return false;
    int i = s->IndexOf(this);
    // The test for a negative index keeps a point the spline has not gathered from counting as
    // last.
    return i >= 0 && i == s->GetControlPointCount() - 1;
}

SplineControlPoint* SplineControlPoint::GetNext() const
{
    Spline* s = GetSpline();
    if (!s) return nullptr;
    int i = s->IndexOf(this);
    auto points = s->GetControlPoints();
    if (i < 0) return nullptr;
    if (i + 1 < int(points.size())) return points[size_t(i) + 1];
    // Past the end, a closed spline wraps to its first point and an open one gives null.
    return s->closed && !points.empty() ? points.front() : nullptr;
}

SplineControlPoint* SplineControlPoint::GetPrevious() const
{
    Spline* s = GetSpline();
    if (!s) return nullptr;
    int i = s->IndexOf(this);
    auto points = s->GetControlPoints();
    if (i < 0) return nullptr;
    if (i > 0) return points[size_t(i) - 1];
    return s->closed && !points.empty() ? points.back() : nullptr;
}

Vector3 SplineControlPoint::GetPosition() const
{
    return GetTransform()->GetPosition();
}

}  // namespace engine
