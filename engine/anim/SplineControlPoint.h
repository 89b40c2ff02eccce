#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class Spline;

/// A control point of the spline on its parent object (see Spline).
class SplineControlPoint : public Behaviour {
public:
    /// The spline on the parent object, or null.
    Spline* GetSpline() const;
    /// Place in the spline's list, -1 when the parent has no spline.
    int GetIndex() const;
    /// The relative position of this point on its spline (0 at the start, 1 at the end).
    float GetRelativePosition() const;
    /// True for the spline's last control point in list order.
    bool IsLast() const;
    /// The following control point; after the last, the first on a closed spline and null otherwise.
    SplineControlPoint* GetNext() const;
    /// The point before this one (the last before the first on a closed spline), or null.
    SplineControlPoint* GetPrevious() const;
    /// The point's world position now.
    Vector3 GetPosition() const;
};

}  // namespace engine
