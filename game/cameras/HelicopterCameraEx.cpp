#include "game/cameras/HelicopterCameraEx.h"

#include "engine/core/GameObject.h"
#include "game/cameras/SmoothFollow.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/HelicopterCtrl.h"

using namespace engine;

void HelicopterCameraEx::Awake()
{
    Invoke("CameraDataFreash", 0.5f);
}

void HelicopterCameraEx::CameraDataFreash()
{
    rig_ = GetComponent<SmoothFollow>();
    SmoothFollow* rig = rig_.Get();
    if (!rig || !rig->target) return;
    helicopter_ = rig->target->GetComponent<Helicopter>();
    oldAngleSave = rig->nowFollowData.angleOffset;
    oldPositionOffset = rig->nowFollowData.positionOffset;
}

void HelicopterCameraEx::Update()
{
    SmoothFollow* rig = rig_.Get();
    Helicopter* heli = helicopter_.Get();
    if (!rig || !heli || rig->nowFollowData.name != "Camera") return;
    Transform* body = heli->body ? heli->body.Get() : heli->GetTransform();
    Vector3 e = body->GetLocalEulerAngles();
    float p = e.x;
    angleSave = {p + oldAngleSave.x, rig->nowFollowData.angleOffset.y, e.z};
    positionsave = oldPositionOffset;
    auto* ctrl = heli->GetComponent<HelicopterCtrl>();
    if (ctrl && ctrl->HaveFirePoint()) {
        angleSave.x += 35.0f;
        positionsave.y -= 3.0f;
    }
    // Nose down raises the camera by 1 per 13 degrees, nose up lowers it as much.
    if (p < 180.0f)
        positionsave.y += (p / 26.0f) * 2.0f;
    else
        positionsave.y += ((360.0f - p) / -26.0f) * 2.0f;
    rig->nowFollowData.angleOffset = angleSave;
    rig->nowFollowData.positionOffset = positionsave;
}

void HelicopterCameraEx::Reflect(TypeBuilder<HelicopterCameraEx>& t)
{
    t.Field("angleSave", &HelicopterCameraEx::angleSave)
        .Field("positionsave", &HelicopterCameraEx::positionsave)
        .Field("oldAngleSave", &HelicopterCameraEx::oldAngleSave)
        .Field("oldPositionOffset", &HelicopterCameraEx::oldPositionOffset)
        .Method("CameraDataFreash", &HelicopterCameraEx::CameraDataFreash);
}
