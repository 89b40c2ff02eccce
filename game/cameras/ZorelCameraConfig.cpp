/*
 * Describes the object's preset list to the type builder under one name.
 */
#include "game/cameras/ZorelCameraConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void ZorelCameraConfig::Reflect(engine::TypeBuilder<ZorelCameraConfig>& t)
{
    t.Field("cameraList", &ZorelCameraConfig::cameraList);
}
