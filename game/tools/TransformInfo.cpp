/*
 * Copies a world placement out of a transform and back, rebuilding the quaternion from the stored
 * Euler angles on load; scale is not kept.
 */
#include "game/tools/TransformInfo.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void TransformInfo::SaveInfo(const engine::Transform* target)
{
    if (!target) return;
    position = target->GetPosition();
    rotation = target->GetEulerAngles();
}

void TransformInfo::LoadInfo(engine::Transform* target) const
{
    if (!target) return;
    target->SetPosition(position);
    target->SetRotation(engine::Quaternion::Euler(rotation));
}
