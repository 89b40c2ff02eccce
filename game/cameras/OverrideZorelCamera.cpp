#include "game/cameras/OverrideZorelCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void OverrideZorelCamera::Reflect(engine::TypeBuilder<OverrideZorelCamera>& t)
{
    t.Field("cameraName", &OverrideZorelCamera::cameraName)
        .Field("cameraData", &OverrideZorelCamera::cameraData)
        .Method("ReadNowCameraData", &OverrideZorelCamera::ReadNowCameraData);
}

void OverrideZorelCamera::ReadNowCameraData() {}

void OverrideZorelCamera::OverrideTargetData(SmoothFollow* nowCamera) {}
