/*
 * Trails a target by easing wantAngle toward the target's Euler angles each frame, then placing
 * and turning its own transform from the result. Awake and OnDestroy pair the GUI registration, so
 * OnGUI can print both rotations while the object lives.
 */
#include "game/tools/CameraTest.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiSystem.h"

void CameraTest::Reflect(engine::TypeBuilder<CameraTest>& t)
{
    t.Field("target", &CameraTest::target)
        .Field("angleOffset", &CameraTest::angleOffset)
        .Field("angleDamping", &CameraTest::angleDamping)
        .Field("autoRotate", &CameraTest::autoRotate)
        .Field("wantAngle", &CameraTest::wantAngle)
        .Field("distance", &CameraTest::distance)
        .Method("ShowTest", &CameraTest::ShowTest);
}

void CameraTest::Awake()
{
    engine::GuiSystem::Register(this);
}

void CameraTest::OnDestroy()
{
    engine::GuiSystem::Unregister(this);
}

void CameraTest::Update()
{
    engine::Transform* t = target.Get();
    if (!t) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 angles = t->GetEulerAngles();
    // The damping is a rate per second: 5 with a dt of 0.02 closes 0.1 of the remaining gap in
    // this frame.
    wantAngle.x = engine::Mathf::LerpAngle(wantAngle.x, angles.x, angleDamping.x * dt);
    wantAngle.y = engine::Mathf::LerpAngle(wantAngle.y, angles.y, angleDamping.y * dt);
    // A non-zero roll damping takes precedence, and autoRotate then has no effect.
    if (angleDamping.z != 0.0f) {
        wantAngle.z = engine::Mathf::LerpAngle(wantAngle.z, angles.z, angleDamping.z * dt);
    } else if (autoRotate) {
        // Snaps the roll goal to upright or upside down: 100 gives 180, while exactly 90 or 270
        // gives 0.
        const float goal = angles.z > 90.0f && angles.z < 270.0f ? 180.0f : 0.0f;
        wantAngle.z = engine::Mathf::LerpAngle(wantAngle.z, goal, 2.0f * dt);
    }
    engine::Transform* self = GetTransform();
    // Uses Forward() before the new rotation is set, so the offset follows the previous heading.
    self->SetPosition(t->GetPosition() - self->Forward() * distance);
    self->SetRotation(engine::Quaternion::Euler(wantAngle) * engine::Quaternion::Euler(angleOffset));
}

void CameraTest::OnGUI()
{
    engine::Transform* t = target.Get();
    const std::string text =
        (t ? t->GetRotation().ToString() : std::string("null")) + "\n" + GetTransform()->GetRotation().ToString();
    engine::Gui::TextArea(engine::Rect(10, 10, 150, 100), text);
}
