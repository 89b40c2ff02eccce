/*
 * Reflects the sprite, its tint and its flips, and gives world bounds by passing the sprite's own
 * box through the base class's transform helper at each call.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t)
{
    t.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_);
}

Bounds SpriteRenderer::GetBounds() const
{
    if (!sprite_) return Renderer::GetBounds();
    return LocalToWorldBounds(sprite_->GetBounds());
}

}  // namespace engine
