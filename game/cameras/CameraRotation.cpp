/*
 * Keeps yaw in X and pitch in Y, in degrees, and rebuilds the whole rotation from them after each
 * change, so no roll builds up over many drags. Scrolling changes the object's local scale
 * instead.
 */
#include "game/cameras/CameraRotation.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/PointerEventData.h"

using namespace engine;

void CameraRotation::Start()
{
    Apply();
}

void CameraRotation::Apply()
{
    GetTransform()->SetRotation(Quaternion::AngleAxis(X, Vector3::Up()) * Quaternion::AngleAxis(Y, Vector3::Right()));
}

void CameraRotation::OnDrag(PointerEventData& e)
{
    // The added 360 keeps a small step below zero in range: from 10, a drag of -100 at speed 0.2
    // gives 350.
    X = std::fmod(X + Speed * e.delta.x + 360.0f, 360.0f);
    Y = Mathf::Clamp(Y + Speed * e.delta.y, MinY, MaxY);
    Apply();
}

void CameraRotation::OnScroll(PointerEventData& e)
{
    // A scroll of 1 divides the scale by 0.99 and a scroll of -1 multiplies it by 0.99, so
    // opposite steps cancel out.
    GetTransform()->SetLocalScale(GetTransform()->GetLocalScale() * std::pow(0.99f, -e.scrollDelta.y));
    Apply();
}

void CameraRotation::Reflect(TypeBuilder<CameraRotation>& t)
{
    t.Field("X", &CameraRotation::X)
        .Field("Y", &CameraRotation::Y)
        .Field("Speed", &CameraRotation::Speed)
        .Field("MaxY", &CameraRotation::MaxY)
        .Field("MinY", &CameraRotation::MinY);
}
