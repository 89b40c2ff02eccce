#pragma once
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A collider shaped as the convex hull of a mesh. The mesh is named: one of the primitive meshes
/// "Cube", "Sphere", "Cylinder", "Capsule", "Plane" (10 x 10 in x and z) and "Quad" (1 x 1 in x and y),
/// or a custom point set given with SetPoints (for meshes made elsewhere). An unknown name is logged
/// once and gives no geometry.
class MeshCollider : public Collider {
public:
    static void Reflect(TypeBuilder<MeshCollider>& t);
    /// A collider of the primitive "Cube".
    MeshCollider();

    /// The primitive mesh's name (default "Cube").
    const std::string& GetMesh() const { return mesh_; }
    void SetMesh(std::string mesh);
    /// Kept as state: the shape is always the convex hull.
    bool GetConvex() const { return convex_; }
    void SetConvex(bool convex) { convex_ = convex; }
    /// Uses `points` (local space) as the hull instead of the named mesh; an empty list goes back to it.
    void SetPoints(std::vector<Vector3> points);
    /// The hull's points in local space (empty for an unknown mesh name).
    const std::vector<Vector3>& GetPoints() const { return points_; }

    ColliderShape Shape() const override;

    /// The points of a primitive mesh by name; false (and no points) for an unknown name.
    static bool PrimitivePoints(const std::string& mesh, std::vector<Vector3>& out);

private:
    void Rebuild();

    std::string mesh_ = "Cube";
    bool convex_ = true;
    bool custom_ = false;
    bool warned_ = false;
    std::vector<Vector3> points_;
};

}  // namespace engine
