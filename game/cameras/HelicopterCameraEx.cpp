/*
 * Tilts a follow camera with its helicopter by rewriting the rig's current follow offsets every
 * frame. CameraDataFreash first captures the rig, the helicopter and the untouched offsets; until
 * it has found a helicopter, Update returns early. Update then builds new offsets from those saved
 * ones, the body's attitude and whether the controller has a fire point.
 */
#include "game/cameras/HelicopterCameraEx.h"

#include <cstring>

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
    // These are the base values for Update, which overwrites the rig's own copy; adding to that
    // copy instead would pile up the tilt frame after frame.
    oldAngleSave = rig->nowFollowData.angleOffset;
    oldPositionOffset = rig->nowFollowData.positionOffset;
}

void HelicopterCameraEx::Update()
{
    SmoothFollow* rig = rig_.Get();
    Helicopter* heli = helicopter_.Get();
    if (!rig || !heli || rig->nowFollowData.name != "Camera") return;
    Transform* body = heli->body ? heli->body.Get() : heli->GetTransform();
    const Quaternion attitude = body->GetLocalRotation();
    // The Euler angles are computed again only when the rotation's bytes differ. Equal rotations
    // with different bytes merely cost one more conversion.
    if (!attitudeKnown_ || std::memcmp(&attitude, &attitudeFor_, sizeof attitude) != 0) {
        attitude_ = attitude.EulerAngles();
        attitudeFor_ = attitude;
        attitudeKnown_ = true;
    }
    const Vector3 e = attitude_;
    // Pitch is read as 0 to 360, so values from 180 up count as nose up: 26 raises the camera by
    // 2, and 334, which is 26 the other way, lowers it by 2.
    float p = e.x;
    // Pitch is added to the saved offset, yaw stays as the rig has it, and roll replaces the third
    // angle outright.
    angleSave = {p + oldAngleSave.x, rig->nowFollowData.angleOffset.y, e.z};
    positionsave = oldPositionOffset;
    HelicopterCtrl* ctrl = Ctrl(*heli);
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

HelicopterCtrl* HelicopterCameraEx::Ctrl(Helicopter& heli)
{
    // A destroyed controller reads null before it is freed; adding or freeing a component moves
    // the version.
    GameObject* go = heli.GetGameObject();
    HelicopterCtrl* ctrl = ctrl_.Get();
    // Searches again when the helicopter changed, its components changed, or the held controller
    // was destroyed. A null with handle 0 is a remembered "none", so a helicopter without a
    // controller is not searched every frame.
    if (helicopter_.GetHandle() != ctrlOf_ || go->ComponentsVersion() != ctrlVersion_ ||
        (!ctrl && ctrl_.GetHandle() != 0)) {
        ctrl = go->GetComponent<HelicopterCtrl>();
        ctrl_ = ctrl;
        ctrlOf_ = helicopter_.GetHandle();
        ctrlVersion_ = go->ComponentsVersion();
    }
    return ctrl;
}

void HelicopterCameraEx::Reflect(TypeBuilder<HelicopterCameraEx>& t)
{
    t.Field("angleSave", &HelicopterCameraEx::angleSave)
        .Field("positionsave", &HelicopterCameraEx::positionsave)
        .Field("oldAngleSave", &HelicopterCameraEx::oldAngleSave)
        .Field("oldPositionOffset", &HelicopterCameraEx::oldPositionOffset)
        .Method("CameraDataFreash", &HelicopterCameraEx::CameraDataFreash);
}
