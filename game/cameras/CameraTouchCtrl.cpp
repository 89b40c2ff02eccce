/*
 * Each frame moves the wanted angle by the touch axes and a steady drift, then eases nowAngle
 * towards it and shows that as the rotation.
 */
#include "game/cameras/CameraTouchCtrl.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Mathf.h"
#include "game/core/NotificationCenter.h"

using namespace engine;

void CameraTouchCtrl::Start()
{
    oldAngle = angle;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "ResetCamera");
    // The configured speed is for a screen 1280 wide: at 2560, 0.5 becomes 0.25. The width test
    // prevents a division by zero.
    if (int width = Screen::Width(); width > 0) speed *= 1280.0f / float(width);
}

void CameraTouchCtrl::Update()
{
    float dt = Time::DeltaTime();
    VirtualAxisRegistry* axes = VirtualAxisRegistry::Main();
    angle.y += axes->GetAxis("TX") * speed * dt;
    angle.x -= axes->GetAxis("TY") * speed * dt;
    // The drift makes a full turn in 36 seconds. Yaw is not wrapped at 360, so the easing below
    // never meets a jump.
    angle.y += 10.0f * dt;
    angle.x = Mathf::Clamp(angle.x, 2.0f, 89.0f);
    nowAngle = Vector3::Lerp(nowAngle, angle, 5.0f * dt);
    GetTransform()->SetEulerAngles(nowAngle);
}

void CameraTouchCtrl::Reflect(TypeBuilder<CameraTouchCtrl>& t)
{
    t.Field("speed", &CameraTouchCtrl::speed)
        .Field("angle", &CameraTouchCtrl::angle)
        .Method("ResetCamera", &CameraTouchCtrl::ResetCamera);
}
