/*
 * Makes the image's texture and UV rectangle reachable by name.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>& t)
{
    t.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
