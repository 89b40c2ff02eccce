#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class SplineControlPoint;
template <class T>
class TypeBuilder;

/// A smooth curve through control points, for roads and paths. The spline sits on a parent object and
/// its control points are the children that carry a SplineControlPoint, in sibling order (inactive
/// children included, so a road keeps its shape while its object is switched off).
///
/// The curve is a centripetal Catmull-Rom spline through the points' world positions taken at Refresh
/// (open ends extrapolate the first and last segment; a closed spline runs back to its first point).
/// Positions along it are "relative positions" tf: 0 at the start, 1 at the end, proportional to the
/// length along the curve (an arc-length table of `samplesPerSegment` samples per segment maps between
/// tf and the curve). Moving control points takes effect at the next Refresh; the first query of a
/// never refreshed spline refreshes it, and Start refreshes it once.
class Spline : public Behaviour {
public:
    static void Reflect(TypeBuilder<Spline>& t);

    /// Gathers the control points again and rebuilds the curve and its length table.
    void Refresh();
    /// The control points in order (refreshing first when never refreshed).
    std::vector<SplineControlPoint*> GetControlPoints();
    int GetControlPointCount();
    /// Length of the curve in world units.
    float GetLength();
    /// The relative position at `distance` along the curve: clamped to 0..1 (a closed spline wraps).
    float DistanceToRelative(float distance);
    /// The distance along the curve at relative position `tf`.
    float RelativeToDistance(float tf);
    /// The world point at relative position `tf`.
    Vector3 GetPosition(float tf);
    /// The unit direction of travel at relative position `tf`.
    Vector3 GetTangent(float tf);

    /// Index and relative position of a control point of this spline (-1 / 0 when not one of them).
    int IndexOf(const SplineControlPoint* point);
    float RelativePositionOf(int index);

    void Start() override;

    bool closed = false;
    int samplesPerSegment = 20;

private:
    void EnsureBuilt();
    int SegmentCount() const;
    void Evaluate(int segment, float u, Vector3* position, Vector3* derivative) const;
    void Locate(float tf, int& segment, float& u);

    std::vector<Ref<SplineControlPoint>> points_;
    std::vector<Vector3> positions_;
    std::vector<float> table_;  // cumulative length at each sample; samplesPerSegment per segment
    std::vector<float> pointDistance_;
    int samples_ = 20;
    float length_ = 0;
    bool built_ = false;
};

}  // namespace engine
