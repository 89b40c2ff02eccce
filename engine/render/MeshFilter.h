#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
template <class T>
class TypeBuilder;

/// Holds the mesh a mesh renderer on the same object draws. Content sets either a mesh asset
/// ("sharedMesh") or a built-in shape ({"primitive": "Cube"}).
class MeshFilter : public Component {
public:
    static void Reflect(TypeBuilder<MeshFilter>& t);

    /// The mesh (shared with whoever else holds it), or null.
    const std::shared_ptr<Mesh>& GetSharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    /// The same mesh (meshes are not copied per object here).
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    /// Gives the filter the shared mesh of a built-in shape (see Mesh::SharedPrimitive).
    void SetPrimitive(PrimitiveType type);
    PrimitiveType GetPrimitive() const { return primitive_; }

private:
    std::shared_ptr<Mesh> mesh_;
    PrimitiveType primitive_ = PrimitiveType::Cube;
};

/// A new object named after the shape with a mesh filter of that shape and a mesh renderer (the
/// physics room adds colliders to such objects itself). Null without a running engine.
GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine
