/*
 * Keeps a polyline's points and derives its world-space box from them. GetBounds takes its points
 * from GetWorldPositions, so local points pass through the transform on each call; nothing is
 * cached.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t)
{
    t.Field("positions", &LineRenderer::positions_)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
}

void LineRenderer::SetPositionCount(int count)
{
    // A negative count empties the list; shrinking drops points from the end.
    positions_.resize(size_t(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const Vector3& position)
{
    if (index < 0 || index >= int(positions_.size())) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of range.", this);
        return;
    }
    positions_[size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < int(positions_.size()) ? positions_[size_t(index)] : Vector3();
}

std::vector<Vector3> LineRenderer::GetWorldPositions() const
{
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    for (const Vector3& p : positions_) out.push_back(GetTransform()->TransformPoint(p));
    return out;
}

Bounds LineRenderer::GetBounds() const
{
    std::vector<Vector3> pts = GetWorldPositions();
    // Without points there is no first point to start the box from, so the base class answers.
    if (pts.empty()) return Renderer::GetBounds();
    Vector3 lo = pts[0], hi = pts[0];
    for (const Vector3& p : pts) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    // Grows the box for the line's thickness, by the wider end: widths 1 and 3 with multiplier 0.5
    // expand it by 1.5.
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

}  // namespace engine
