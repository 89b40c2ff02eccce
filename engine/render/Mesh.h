#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The built-in shapes. Sizes: cube 1 x 1 x 1, sphere of diameter 1, plane 10 x 10 in x and z, quad
/// 1 x 1 in x and y facing -z, cylinder and capsule of diameter 1 and height 2 along y; all centred on
/// the origin.
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

/// Triangle geometry: vertices with normals and texture coordinates, and one index list per sub-mesh.
class Mesh : public Asset {
public:
    /// A new mesh of a built-in shape, named "Cube", "Sphere", "Plane", "Quad", "Cylinder" or "Capsule".
    /// Caller owns it.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    /// The one mesh of a built-in shape that every filter given the shape shares, built on first use;
    /// made again when the kept one was edited, so each request gets the shape as built.
    static std::shared_ptr<Mesh> SharedPrimitive(PrimitiveType type);
    /// The name of a built-in shape.
    static const char* PrimitiveName(PrimitiveType type);

    const std::vector<Vector3>& GetVertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> v);
    const std::vector<Vector3>& GetNormals() const { return normals_; }
    void SetNormals(std::vector<Vector3> n)
    {
        normals_ = std::move(n);
        Changed();
    }
    const std::vector<Vector2>& GetUV() const { return uv_; }
    void SetUV(std::vector<Vector2> uv)
    {
        uv_ = std::move(uv);
        Changed();
    }
    int GetVertexCount() const { return int(vertices_.size()); }
    int GetSubMeshCount() const { return int(subMeshes_.size()); }
    /// Sets how many sub-meshes there are (new ones empty).
    void SetSubMeshCount(int count);
    /// The triangle indices of sub-mesh `index` (empty for an index out of range).
    const std::vector<int>& GetTriangles(int index = 0) const;
    /// Sets sub-mesh `index`'s indices; indices out of range of the vertices are refused with an error.
    void SetTriangles(std::vector<int> triangles, int index = 0);
    /// Every sub-mesh's indices joined.
    std::vector<int> GetAllTriangles() const;
    /// The box around the vertices (recomputed by SetVertices and RecalculateBounds).
    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();
    void Clear();
    /// A number that changes with every change of the geometry and differs between meshes, so a copy
    /// kept elsewhere (the renderer's buffers) knows when it is current.
    uint64_t GetVersion() const { return version_; }

private:
    void Changed() { version_ = ++versions_; }

    static inline uint64_t versions_ = 0;
    uint64_t version_ = ++versions_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
};

}  // namespace engine
