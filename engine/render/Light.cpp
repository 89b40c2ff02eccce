/*
 * Registers the light's seven settings by name with the type builder, pairing each string with a
 * member pointer; nothing here computes lighting.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Light::Reflect(TypeBuilder<Light>& t)
{
    t.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Field("cullingMask", &Light::cullingMask);
}

}  // namespace engine
