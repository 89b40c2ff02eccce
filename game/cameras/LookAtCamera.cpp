/*
 * Turns its object each frame to the horizontal direction from the main camera to itself; Update
 * does this through LookAtTarget.
 */
#include "game/cameras/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

using namespace engine;

void LookAtCamera::Update()
{
    LookAtTarget();
}

void LookAtCamera::LookAtTarget()
{
    Camera* cam = Camera::Main();
    if (!cam) return;
    Vector3 d = GetTransform()->GetPosition() - cam->GetTransform()->GetPosition();
    // angle is subtracted as a world-space vector, not as degrees; a near-zero result gives no
    // direction, so the rotation stays.
    Vector3 look = Vector3(d.x, 0.0f, d.z) - angle;
    if (look.SqrMagnitude() > 1e-12f) GetTransform()->SetRotation(Quaternion::LookRotation(look, Vector3::Up()));
}

void LookAtCamera::Reflect(TypeBuilder<LookAtCamera>& t)
{
    t.Field("angle", &LookAtCamera::angle);
}
