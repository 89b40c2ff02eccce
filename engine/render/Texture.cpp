/*
 * Reflects the sampling settings; the aniso level goes through its setter, so a value set by
 * reflection is clamped to 0..16.
 */
#include "engine/render/Texture.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Texture::Reflect(TypeBuilder<Texture>& t)
{
    t.Field("filterMode", &Texture::filterMode_)
        .Field("wrapMode", &Texture::wrapMode_)
        .Property("anisoLevel", &Texture::GetAnisoLevel, &Texture::SetAnisoLevel);
}

}  // namespace engine
