/*
 * Registers the flare's three public values by name with the type builder; nothing is drawn here.
 */
#include "engine/render/LensFlare.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void LensFlare::Reflect(TypeBuilder<LensFlare>& t)
{
    t.Field("brightness", &LensFlare::brightness)
        .Field("color", &LensFlare::color)
        .Field("fadeSpeed", &LensFlare::fadeSpeed);
}

}  // namespace engine
