/*
 * Each update moves this object ahead of the main camera on the horizontal plane and turns it to
 * face the same way; without a main camera it stays put.
 */
#include "game/weather/SnowCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

void SnowCtrl::Update()
{
    Camera* cam = Camera::Main();
    if (!cam) return;
    Transform* view = cam->GetTransform();
    Vector3 d = view->Forward();
    d.y = 0.0f;
    // Looking straight down leaves no horizontal direction; keep the last one.
    if (d.SqrMagnitude() > 1e-12f) dir = d.Normalized();
    Transform* tr = GetTransform();
    tr->SetPosition(view->GetPosition() + dir * distanc);
    // Self space here means the rotation left by the previous update, since SetForward runs after
    // this step.
    tr->Translate(Vector3::Up() * height, Space::Self);
    if (dir.SqrMagnitude() > 0.0f) tr->SetForward(dir);
}

void SnowCtrl::Reflect(TypeBuilder<SnowCtrl>& t)
{
    t.Field("distanc", &SnowCtrl::distanc).Field("height", &SnowCtrl::height).Field("dir", &SnowCtrl::dir);
}
