/*
 * Connects objects to meshes: a filter takes its mesh directly or by shape, and both ways write
 * mesh_, so the later one wins.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t)
{
    t.Field("sharedMesh", &MeshFilter::mesh_)
        .Property("primitive", &MeshFilter::GetPrimitive, &MeshFilter::SetPrimitive);
}

void MeshFilter::SetPrimitive(PrimitiveType type)
{
    primitive_ = type;
    mesh_ = Mesh::SharedPrimitive(type);
}

GameObject* CreatePrimitive(PrimitiveType type)
{
    GameObject* go = GameObject::Create(Mesh::PrimitiveName(type));
    if (!go) return nullptr;
    go->AddComponent<MeshFilter>()->SetPrimitive(type);
    // Each object gets its own material, while its mesh is shared with other filters of the same
    // shape.
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Standard"));
    return go;
}

}  // namespace engine
