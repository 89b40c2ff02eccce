/*
 * Remembers the rig's preset name when the player enters the trigger, switches to its own preset,
 * and switches back by the remembered name on exit.
 */
#include "game/cameras/CameraTriggrt.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

using namespace engine;

SmoothFollow* CameraTriggrt::Rig()
{
    // The search repeats while the reference is empty, so a rig that did not exist at Start is
    // still found at the next trigger event.
    if (!rig_) {
        GameObject* go = GameObject::FindWithTag("ZorelCamera");
        rig_ = go ? go->GetComponent<SmoothFollow>() : nullptr;
    }
    return rig_.Get();
}

void CameraTriggrt::Start()
{
    Rig();
}

void CameraTriggrt::OnTriggerEnter(Collider* other)
{
    if (!other || !other->CompareTag("Player")) return;
    SmoothFollow* rig = Rig();
    if (!rig) return;
    // Must be read before the switch, or the exit could restore the zone's own preset.
    oldCameraName = rig->nowFollowData.name;
    rig->ChangeCameraByName(cameraName, true);
}

void CameraTriggrt::OnTriggerExit(Collider* other)
{
    if (!other || !other->CompareTag("Player")) return;
    if (SmoothFollow* rig = Rig()) rig->ChangeCameraByName(oldCameraName, true);
}

void CameraTriggrt::Reflect(TypeBuilder<CameraTriggrt>& t)
{
    t.Field("cameraName", &CameraTriggrt::cameraName).Field("oldCameraName", &CameraTriggrt::oldCameraName);
}
