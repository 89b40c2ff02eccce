/*
 * Turns the positions of child control points into a smooth curve that can be queried by distance
 * travelled. Refresh gathers the points and sums short chords into a cumulative length table;
 * queries build it on first use, then Locate turns a relative position into a segment and local
 * parameter, which Evaluate turns into a point or derivative. Control point indices, cached
 * positions and point distances share one order.
 */
#include "engine/anim/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SplineControlPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void Spline::Reflect(TypeBuilder<Spline>& t)
{
    t.Field("closed", &Spline::closed)
        .Field("samplesPerSegment", &Spline::samplesPerSegment)
        .Method("Refresh", &Spline::Refresh);
}

void Spline::Start()
{
    Refresh();
}

// Nothing clears `built_`, so later changes to the children, `closed` or `samplesPerSegment` need
// an explicit Refresh.
void Spline::EnsureBuilt()
{
    if (!built_) Refresh();
}

void Spline::Refresh()
{
    built_ = true;
    points_.clear();
    positions_.clear();
    for (Transform* child : GetTransform()->Children())
        if (auto* p = child->GetGameObject()->GetComponent<SplineControlPoint>()) {
            // Both lists grow together, so one index names the same point in each.
            points_.emplace_back(p);
            positions_.push_back(child->GetPosition());
        }
    // The clamped copy fixes the table's layout: Locate divides by `samples_`, which stays right
    // if `samplesPerSegment` is edited before the next Refresh.
    samples_ = std::clamp(samplesPerSegment, 1, 1000);
    int segments = SegmentCount();
    // One extra entry holds the start at distance 0: 3 segments of 20 samples need 61. Without
    // segments a single zero remains.
    table_.assign(size_t(segments * samples_ + 1), 0.0f);
    pointDistance_.assign(positions_.size(), 0.0f);
    float total = 0;
    Vector3 prev;
    if (segments > 0) Evaluate(0, 0, &prev, nullptr);
    for (int s = 0; s < segments; ++s) {
        pointDistance_[size_t(s)] = total;
        for (int k = 1; k <= samples_; ++k) {
            Vector3 p;
            Evaluate(s, float(k) / float(samples_), &p, nullptr);
            total += Vector3::Distance(prev, p);
            table_[size_t(s * samples_ + k)] = total;
            prev = p;
        }
    }
    // The last point of an open spline starts no segment, so the loop leaves its distance at 0; it
    // lies at the full length.
    if (!closed && positions_.size() >= 2) pointDistance_.back() = total;
    length_ = total;
}

// Four points give 3 segments when open and 4 when closed, the last one running back to point 0.
int Spline::SegmentCount() const
{
    int n = int(positions_.size());
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

void Spline::Evaluate(int segment, float u, Vector3* position, Vector3* derivative) const
{
    int n = int(positions_.size());
    auto at = [&](int i) -> Vector3 {
        // The second modulo handles negative indices: with n = 4, index -1 becomes 3.
        if (closed) return positions_[size_t(((i % n) + n) % n)];
        // Open ends: mirror the neighbour so the end segments run straight out.
        if (i < 0) return positions_[0] * 2.0f - positions_[1];
        if (i >= n) return positions_[size_t(n - 1)] * 2.0f - positions_[size_t(n - 2)];
        return positions_[size_t(i)];
    };
    Vector3 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
    // Centripetal knots (alpha 0.5) keep tight corners free of loops and cusps.
    auto knot = [](const Vector3& a, const Vector3& b) { return std::max(std::sqrt(Vector3::Distance(a, b)), 1e-4f); };
    // The floor in `knot` keeps these spans above zero, so coincident points cause no division by
    // zero below.
    float d01 = knot(p0, p1), d12 = knot(p1, p2), d23 = knot(p2, p3);
    float t1 = d01, t2 = t1 + d12, t3 = t2 + d23;
    // Tangents at p1 and p2, scaled by `d12` to suit u running from 0 to 1. For points at 0, 4, 8,
    // 12 each span is 2 and m1 is (2 - 2 + 2) * 2 = 4, the plain step between points.
    Vector3 m1 = ((p1 - p0) / t1 - (p2 - p0) / t2 + (p2 - p1) / d12) * d12;
    Vector3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (t3 - t1) + (p3 - p2) / d23) * d12;
    float u2 = u * u, u3 = u2 * u;
    if (position)
        *position = p1 * (2 * u3 - 3 * u2 + 1) + m1 * (u3 - 2 * u2 + u) + p2 * (-2 * u3 + 3 * u2) + m2 * (u3 - u2);
    if (derivative)
        *derivative =
            p1 * (6 * u2 - 6 * u) + m1 * (3 * u2 - 4 * u + 1) + p2 * (-6 * u2 + 6 * u) + m2 * (3 * u2 - 2 * u);
}

// Needs at least one segment. Searches the table for the samples around the distance and
// interpolates: with entries 0, 2, 4, 6, 20 samples per segment and d = 5, the sample is 2.5, so
// segment 0 and u = 0.125.
void Spline::Locate(float tf, int& segment, float& u)
{
    float d = RelativeToDistance(tf);
    int segments = SegmentCount();
    auto it = std::lower_bound(table_.begin(), table_.end(), d);
    size_t k = size_t(std::clamp<long>(long(it - table_.begin()), 1, long(table_.size()) - 1));
    float a = table_[k - 1], b = table_[k];
    float frac = b > a ? (d - a) / (b - a) : 0.0f;
    float sample = float(k - 1) + std::clamp(frac, 0.0f, 1.0f);
    // The curve's very end would give an index one past the last segment; the cap turns it into
    // the last segment with u = 1.
    segment = std::min(int(sample) / samples_, segments - 1);
    u = std::clamp((sample - float(segment * samples_)) / float(samples_), 0.0f, 1.0f);
}

std::vector<SplineControlPoint*> Spline::GetControlPoints()
{
    EnsureBuilt();
    std::vector<SplineControlPoint*> out;
    for (auto& r : points_)
        if (SplineControlPoint* p = r.Get()) out.push_back(p);
    return out;
}

int Spline::GetControlPointCount()
{
    EnsureBuilt();
    return int(points_.size());
}

float Spline::GetLength()
{
    EnsureBuilt();
    return length_;
}

float Spline::DistanceToRelative(float distance)
{
    EnsureBuilt();
    if (length_ <= 0) return 0.0f;
    float tf = distance / length_;
    // Wraps instead of clamping: at length 100, distance 250 gives 0.5, and a full lap gives 0.
    if (closed) return tf - std::floor(tf);
    return std::clamp(tf, 0.0f, 1.0f);
}

float Spline::RelativeToDistance(float tf)
{
    EnsureBuilt();
    if (closed) tf -= std::floor(tf);
    return std::clamp(tf, 0.0f, 1.0f) * length_;
}

Vector3 Spline::GetPosition(float tf)
{
    EnsureBuilt();
    if (positions_.empty()) return GetTransform()->GetPosition();
    if (SegmentCount() == 0) return positions_[0];
    int segment;
    float u;
    Locate(tf, segment, u);
    Vector3 p;
    Evaluate(segment, u, &p, nullptr);
    return p;
}

Vector3 Spline::GetTangent(float tf)
{
    EnsureBuilt();
    if (SegmentCount() == 0) {
        auto pts = GetControlPoints();
        return pts.empty() ? GetTransform()->Forward() : pts[0]->GetTransform()->Forward();
    }
    int segment;
    float u;
    Locate(tf, segment, u);
    Vector3 d;
    Evaluate(segment, u, nullptr, &d);
    // The derivative can vanish, leaving no direction to normalise; the chord to the segment's end
    // point stands in, with the modulo wrapping a closed spline's last segment.
    if (d.SqrMagnitude() < 1e-12f) {
        int n = int(positions_.size());
        d = positions_[size_t((segment + 1) % n)] - positions_[size_t(segment)];
    }
    return d.Normalized();
}

int Spline::IndexOf(const SplineControlPoint* point)
{
    EnsureBuilt();
    for (size_t i = 0; i < points_.size(); ++i)
        if (points_[i].Get() == point) return int(i);
    return -1;
}

float Spline::RelativePositionOf(int index)
{
    EnsureBuilt();
    // Accepts the -1 that IndexOf returns and answers 0, which is also the first point's position.
    if (index < 0 || index >= int(pointDistance_.size()) || length_ <= 0) return 0.0f;
    return pointDistance_[size_t(index)] / length_;
}

}  // namespace engine
