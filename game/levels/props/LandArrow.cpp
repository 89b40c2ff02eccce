/*
 * Turns the arrow each frame by the camera's position, ignoring height.
 */
#include "game/levels/props/LandArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"

void LandArrow::Reflect(engine::TypeBuilder<LandArrow>& t)
{
    t.Field("angleoffset", &LandArrow::angleoffset);
}

void LandArrow::Update()
{
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    engine::Vector3 to = cam->GetTransform()->GetPosition() - GetTransform()->GetPosition();
    to.y = 0;
    // A camera almost straight above or below, under 0.0001 units off, gives no usable direction,
    // so the arrow keeps its rotation.
    if (to.SqrMagnitude() < 1e-8f) return;
    GetTransform()->SetRight(to.Normalized());
    GetTransform()->Rotate(angleoffset);
}
