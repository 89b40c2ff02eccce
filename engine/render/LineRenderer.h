#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A polyline drawn through its positions (world space unless `useWorldSpace` is off), with widths and
/// colours from start to end.
class LineRenderer : public Renderer {
public:
    static void Reflect(TypeBuilder<LineRenderer>& t);

    int GetPositionCount() const { return int(positions_.size()); }
    /// Resizes the position list (new points at the origin).
    void SetPositionCount(int count);
    /// Sets point `index`; out of range logs an error.
    void SetPosition(int index, const Vector3& position);
    /// Point `index`, or the origin when out of range.
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    /// The points in world space.
    std::vector<Vector3> GetWorldPositions() const;
    /// The box around the points.
    Bounds GetBounds() const override;

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
