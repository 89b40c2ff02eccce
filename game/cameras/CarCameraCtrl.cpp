/*
 * Each frame blends the camera's present direction from the target towards dir, taken in the
 * target's frame, then places the camera along the result and faces the target.
 */
#include "game/cameras/CarCameraCtrl.h"

#include "engine/core/Time.h"

using namespace engine;

void CarCameraCtrl::Update()
{
    Transform* t = target.Get();
    if (!t) return;
    Transform* tr = GetTransform();
    Vector3 n = (tr->GetPosition() - t->GetPosition()).Normalized();
    // At changeSpeed 1, a frame of 0.02 s covers 2% of the gap.
    nownormalized = Vector3::Lerp(n, t->TransformDirection(dir), changeSpeed * Time::DeltaTime());
    tr->SetPosition(t->GetPosition() + nownormalized * distance);
    tr->LookAt(t);
}

void CarCameraCtrl::Reflect(TypeBuilder<CarCameraCtrl>& t)
{
    t.Field("target", &CarCameraCtrl::target)
        .Field("distance", &CarCameraCtrl::distance)
        .Field("changeSpeed", &CarCameraCtrl::changeSpeed)
        .Field("dir", &CarCameraCtrl::dir);
}
