/*
 * Binds the projector's settings to the names used for them in reflection; nothing is projected
 * here. The strings are separate from the member names, so renaming a member leaves its reflected
 * name as it was.
 */
#include "engine/render/Projector.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"

namespace engine {

void Projector::Reflect(TypeBuilder<Projector>& t)
{
    t.Field("material", &Projector::material)
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("ignoreLayers", &Projector::ignoreLayers);
}

}  // namespace engine
