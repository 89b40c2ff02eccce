/*
 * Takes the renderer's bounds from the mesh of the filter on the same object, looked up on each
 * call, so a swapped mesh counts immediately.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t)
{
    (void)t;
}

Bounds MeshRenderer::GetBounds() const
{
    MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->GetSharedMesh()) return Renderer::GetBounds();
    return LocalToWorldBounds(f->GetSharedMesh()->GetBounds());
}

}  // namespace engine
