/*
 * Takes a snapshot of the rig's active preset and hands it back later through
 * SmoothFollow::OverrideCamera.
 */
#include "game/cameras/OverrideZorelCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/cameras/SmoothFollow.h"

void OverrideZorelCamera::Reflect(engine::TypeBuilder<OverrideZorelCamera>& t)
{
    t.Field("cameraName", &OverrideZorelCamera::cameraName)
        .Field("cameraData", &OverrideZorelCamera::cameraData)
        .Method("ReadNowCameraData", &OverrideZorelCamera::ReadNowCameraData);
}

void OverrideZorelCamera::ReadNowCameraData()
{
    SmoothFollow* rig = SmoothFollow::Find();
    if (!rig) return;
    cameraName = rig->nowFollowData.name;
    cameraData = rig->nowFollowData.Copy();
}

void OverrideZorelCamera::OverrideTargetData(SmoothFollow* nowCamera)
{
    // The rig matches on cameraData.name; cameraName is only a copy made while reading, so
    // changing it alone does not redirect the override.
    if (nowCamera) nowCamera->OverrideCamera(cameraData);
}
