/*
 * Moves the main camera to a stored position, by a tween on enabling or at once through
 * SetTargetCamera; ReadTargetCamera captures that position beforehand. Without a main camera these
 * calls do nothing.
 */
#include "game/cameras/ShowCarCameraInfo.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTween.h"

using namespace engine;

void ShowCarCameraInfo::OnEnable()
{
    // The position is local, so it is relative to the camera's parent; the glide takes half a
    // second.
    if (Camera* cam = Camera::Main()) TransformTween::LocalMove(cam->GetTransform(), targetPosition, 0.5f);
}

void ShowCarCameraInfo::ReadTargetCamera()
{
    if (Camera* cam = Camera::Main()) targetPosition = cam->GetTransform()->GetLocalPosition();
}

void ShowCarCameraInfo::SetTargetCamera()
{
    if (Camera* cam = Camera::Main()) cam->GetTransform()->SetLocalPosition(targetPosition);
}

void ShowCarCameraInfo::Reflect(TypeBuilder<ShowCarCameraInfo>& t)
{
    t.Field("targetPosition", &ShowCarCameraInfo::targetPosition)
        .Method("ReadTargetCamera", &ShowCarCameraInfo::ReadTargetCamera)
        .Method("SetTargetCamera", &ShowCarCameraInfo::SetTargetCamera);
}
