/*
 * Runs a timed coroutine that points the tagged rig at each viewpoint in turn, snapping to the
 * first and fading to the others.
 */
#include "game/cameras/StartCamera.h"

#include "engine/core/GameObject.h"
#include "game/cameras/SmoothFollow.h"

using namespace engine;

void StartCamera::Awake()
{
    StartCoroutine(CameraDeal());
}

Routine StartCamera::CameraDeal()
{
    co_await WaitForSeconds{0.1f};
    GameObject* rigGo = GameObject::FindWithTag("ZorelCamera");
    Ref<SmoothFollow> rig = rigGo ? rigGo->GetComponent<SmoothFollow>() : nullptr;
    if (!rig) co_return;
    // The target must be set before the switch, because the snap reads its pose.
    rig->target = GetTransform()->Find("StartCameraPoint1");
    rig->ChangeCameraByName("StartCamera1", false);
    for (int i = 2; i <= 3; ++i) {
        co_await WaitForSeconds{5.0f};
        // The rig may be destroyed during the wait, so the Ref is checked again.
        if (!rig) co_return;
        std::string n = std::to_string(i);
        rig->target = GetTransform()->Find("StartCameraPoint" + n);
        rig->ChangeCameraByNameWithFade("StartCamera" + n, 0.5f, 0.1f);
    }
}
