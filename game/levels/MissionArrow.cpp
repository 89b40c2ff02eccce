/*
 * Places an arrow on the vehicle every frame, turns it towards the target and hides it when the
 * target is too near or too far. Only the heading of the look is kept; a tilt is then added from
 * `angleOffset`. That tilt is worked out at the end of LateUpdate and so takes effect in the next
 * frame.
 */
#include "game/levels/MissionArrow.h"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"

void MissionArrow::Reflect(engine::TypeBuilder<MissionArrow>& t)
{
    t.Field("target", &MissionArrow::target)
        .Field("lookTarget", &MissionArrow::lookTarget)
        .Field("angleOffset", &MissionArrow::angleOffset)
        .Field("value1", &MissionArrow::value1)
        .Field("value2", &MissionArrow::value2)
        .Field("show", &MissionArrow::show)
        .Field("arrowMat", &MissionArrow::arrowMat)
        .Method("ChangeColor", &MissionArrow::ChangeColor);
}

void MissionArrow::ChangeColor(engine::Color colour)
{
    if (arrowMat) arrowMat->SetColor("_Color", colour);
}

namespace {

engine::Vector3 Flat(engine::Vector3 v)
{
    v.y = 0;
    const float m = v.Magnitude();
    // A zero vector is returned as it is, which avoids dividing by zero.
    return m > 0 ? v * (1.0f / m) : v;
}

}  // namespace

void MissionArrow::LateUpdate()
{
    engine::Transform* tr = GetTransform();
    engine::Transform* look = lookTarget.Get();
    engine::Transform* ride = target.Get();
    if (!look || !ride) {
        // Zero scale hides the arrow while this component keeps running and can show it again.
        tr->SetLocalScale(engine::Vector3());
        return;
    }
    tr->SetPosition(ride->GetPosition());
    tr->LookAt(look->GetPosition());
    const engine::Quaternion looking = tr->GetRotation();
    // An identical rotation, compared byte by byte, reuses the stored heading.
    if (!headingKnown_ || std::memcmp(&looking, &headingFor_, sizeof looking) != 0) {
        heading_ = looking.EulerAngles().y;
        headingFor_ = looking;
        headingKnown_ = true;
    }
    tr->SetEulerAngles(engine::Vector3(0, heading_, 0));
    tr->Rotate(angleOffset);
    engine::Vector3 flatTarget = look->GetPosition();
    // Levelled with the arrow, so the range check ignores height.
    flatTarget.y = tr->GetPosition().y;
    const float distance = (flatTarget - tr->GetPosition()).Magnitude();
    const bool visible = show && distance >= 20.0f && distance <= 3000.0f;
    tr->SetLocalScale(visible ? engine::Vector3::One() : engine::Vector3());
    const engine::Vector3 f1 = Flat(ride->Forward());
    const engine::Vector3 f2 = Flat(tr->Forward());
    float dot = f1.x * f2.x + f1.y * f2.y + f1.z * f2.z;
    // Rounding can push the product just past 1, where acos has no result.
    dot = dot > 1 ? 1 : (dot < -1 ? -1 : dot);
    const float a = std::acos(dot) * 57.29578f;
    // k is 1 when the arrow points straight ahead or behind and 0 when it points sideways. With
    // the default values, 0 degrees gives x 15 and z 0, 45 gives 7.5 and 10, and 90 gives 0 and
    // 20.
    const float k = std::fabs(a - 90.0f) / 90.0f;
    angleOffset.x = k * value1;
    angleOffset.z = (1 - k) * value2;
}
