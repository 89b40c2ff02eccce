/*
 * Supplies the point set whose convex hull is the collider's shape. Points come either from a
 * named primitive, generated by PrimitivePoints, or from SetPoints, and custom_ records which
 * source is in use. Shape hands them to the simulation by pointer, and changes are announced with
 * ShapeChanged.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Enough points that the hull of a round primitive is within about 2% of the true surface.
constexpr int kSegments = 16;
constexpr int kRings = 8;

void AddRing(std::vector<Vector3>& out, float y, float radius)
{
    for (int i = 0; i < kSegments; ++i) {
        float a = 2.0f * Mathf::PI * float(i) / float(kSegments);
        out.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
}

// A half sphere of `radius` around (0, centreY, 0), towards +y (side 1) or -y (side -1).
void AddCap(std::vector<Vector3>& out, float centreY, float radius, float side)
{
    // Starts at 1 because the caller adds the widest ring itself. With kRings 8 this makes rings
    // at 22.5, 45 and 67.5 degrees from the pole, then one pole point: 49 points a cap, and 16 + 2
    // * 49 = 114 for the sphere.
    for (int r = 1; r < kRings / 2; ++r) {
        float polar = 0.5f * Mathf::PI * float(r) / float(kRings / 2);
        AddRing(out, centreY + side * radius * std::cos(polar), radius * std::sin(polar));
    }
    out.emplace_back(0.0f, centreY + side * radius, 0.0f);
}

}  // namespace

MeshCollider::MeshCollider()
{
    PrimitivePoints(mesh_, points_);
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t)
{
    t.Property("mesh", &MeshCollider::GetMesh, &MeshCollider::SetMesh)
        .Property("convex", &MeshCollider::GetConvex, &MeshCollider::SetConvex);
}

bool MeshCollider::PrimitivePoints(const std::string& mesh, std::vector<Vector3>& out)
{
    out.clear();
    if (mesh == "Cube") {
        // Each bit of i picks the sign on one axis: i = 5 gives (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
            out.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    } else if (mesh == "Sphere") {
        AddRing(out, 0.0f, 0.5f);
        AddCap(out, 0.0f, 0.5f, 1.0f);
        AddCap(out, 0.0f, 0.5f, -1.0f);
    } else if (mesh == "Cylinder") {
        AddRing(out, 1.0f, 0.5f);
        AddRing(out, -1.0f, 0.5f);
    } else if (mesh == "Capsule") {
        AddRing(out, 0.5f, 0.5f);
        AddRing(out, -0.5f, 0.5f);
        AddCap(out, 0.5f, 0.5f, 1.0f);
        AddCap(out, -0.5f, 0.5f, -1.0f);
    } else if (mesh == "Plane") {
        for (int i = 0; i < 4; ++i) out.emplace_back((i & 1) ? 5.0f : -5.0f, 0.0f, (i & 2) ? 5.0f : -5.0f);
    } else if (mesh == "Quad") {
        for (int i = 0; i < 4; ++i) out.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, 0.0f);
    } else {
        return false;
    }
    return true;
}

void MeshCollider::SetMesh(std::string mesh)
{
    mesh_ = std::move(mesh);
    warned_ = false;
    // With custom points in use the name is only stored; it takes effect once SetPoints gets an
    // empty list.
    if (!custom_) Rebuild();
}

void MeshCollider::SetPoints(std::vector<Vector3> points)
{
    custom_ = !points.empty();
    if (custom_) {
        points_ = std::move(points);
        ShapeChanged();
    } else {
        Rebuild();
    }
}

void MeshCollider::Rebuild()
{
    // PrimitivePoints stands first so that it runs even after a warning; it also clears points_
    // for an unknown name.
    if (!PrimitivePoints(mesh_, points_) && !warned_) {
        warned_ = true;
        Log::Warning("MeshCollider: there is no mesh named '" + mesh_ + "'; the collider has no shape.", this);
    }
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const
{
    ColliderShape s;
    if (points_.empty()) return s;
    s.kind = ColliderShape::Kind::Convex;
    // Points into this object, so it holds only while the collider lives, and its contents change
    // with SetMesh and SetPoints.
    s.points = &points_;
    return s;
}

}  // namespace engine
