#pragma once
#include "engine/render/Renderer.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Draws the mesh of the mesh filter on its object with its materials (one per sub-mesh).
class MeshRenderer : public Renderer {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& t);
    /// The mesh's box placed in the world; a point at the object without a mesh.
    Bounds GetBounds() const override;
};

}  // namespace engine
