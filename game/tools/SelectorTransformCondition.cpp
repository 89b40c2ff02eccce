/*
 * Keeps the results whose chosen transform number passes one comparison. The argument-free entry
 * methods each pick a quantity and an axis and pass them to Cull. Cull reads that number from each
 * result and lets CompareFloat decide, using the targetValue and flag fields, which therefore have
 * to be set before an entry is called.
 */
#include "game/tools/SelectorTransformCondition.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/tools/GameObjectSelector.h"

void SelectorTransformCondition::Reflect(engine::TypeBuilder<SelectorTransformCondition>& t)
{
    t.Field("targetValue", &SelectorTransformCondition::targetValue)
        .Field("flag", &SelectorTransformCondition::flag)
        .Method("CullTranformLocalPositionX", &SelectorTransformCondition::CullTranformLocalPositionX)
        .Method("CullTranformLocalPositionY", &SelectorTransformCondition::CullTranformLocalPositionY)
        .Method("CullTranformLocalPositionZ", &SelectorTransformCondition::CullTranformLocalPositionZ)
        .Method("CullTranformLocalRotationX", &SelectorTransformCondition::CullTranformLocalRotationX)
        .Method("CullTranformLocalRotationY", &SelectorTransformCondition::CullTranformLocalRotationY)
        .Method("CullTranformLocalRotationZ", &SelectorTransformCondition::CullTranformLocalRotationZ)
        .Method("CullTranformLocalScaleX", &SelectorTransformCondition::CullTranformLocalScaleX)
        .Method("CullTranformLocalScaleY", &SelectorTransformCondition::CullTranformLocalScaleY)
        .Method("CullTranformLocalScaleZ", &SelectorTransformCondition::CullTranformLocalScaleZ);
}

// The flag names the wanted side of the target: with target 5, a value of 7 passes flag 1, 5
// passes flag 0 and 3 passes flag -1. A NaN on either side fails all three.
bool SelectorTransformCondition::CompareFloat(float value, float target, int flag)
{
    switch (flag) {
        case 0:
            // There is no tolerance, so a value that differs only by rounding fails. This matters
            // most for angles, which may be computed from a stored rotation.
            return value == target;
        case 1:
            return value > target;
        case -1:
            return value < target;
        default:
            return false;
    }
}

void SelectorTransformCondition::Cull(Value value, int axis)
{
    // Without a selector there is nothing to cull, and a destroyed result has no value to compare.
    Results* results = PreparedResults();
    if (!results) return;
    KeepWhere(*results, [&](engine::Component* c) {
        const engine::Transform* t = c->GetTransform();
        // A result without a transform is dropped, even if the comparison would have accepted a
        // zero.
        if (!t) return false;
        // Position and scale are relative to the parent, but the angles are in world space: an
        // unrotated child of a parent turned 90 degrees about Y is compared as 90, not 0.
        const engine::Vector3 v = value == Value::Position   ? t->GetLocalPosition()
                                  : value == Value::Rotation ? t->GetEulerAngles()
                                                             : t->GetLocalScale();
        // 0 selects x and 1 selects y; any other axis falls through to z.
        const float component = axis == 0 ? v.x : axis == 1 ? v.y : v.z;
        return CompareFloat(component, targetValue, flag);
    });
}

void SelectorTransformCondition::CullTranformLocalPositionX()
{
    Cull(Value::Position, 0);
}
void SelectorTransformCondition::CullTranformLocalPositionY()
{
    Cull(Value::Position, 1);
}
void SelectorTransformCondition::CullTranformLocalPositionZ()
{
    Cull(Value::Position, 2);
}
// This entry and the next two compare world angles, so turning a parent can change which children
// they keep.
void SelectorTransformCondition::CullTranformLocalRotationX()
{
    Cull(Value::Rotation, 0);
}
void SelectorTransformCondition::CullTranformLocalRotationY()
{
    Cull(Value::Rotation, 1);
}
void SelectorTransformCondition::CullTranformLocalRotationZ()
{
    Cull(Value::Rotation, 2);
}
void SelectorTransformCondition::CullTranformLocalScaleX()
{
    Cull(Value::Scale, 0);
}
void SelectorTransformCondition::CullTranformLocalScaleY()
{
    Cull(Value::Scale, 1);
}
void SelectorTransformCondition::CullTranformLocalScaleZ()
{
    Cull(Value::Scale, 2);
}
