#pragma once

#include "game/tools/SelectorCondition.h"

/// Keeps the results whose local position, world Euler angles or local scale on one axis compares
/// to targetValue as flag says (0 equal, 1 greater, -1 less; any other flag keeps nothing).
class SelectorTransformCondition : public SelectorCondition {
public:
    float targetValue = 0.0f;
    int flag = 0;

    static void Reflect(engine::TypeBuilder<SelectorTransformCondition>& t);
    static bool CompareFloat(float value, float target, int flag);

    void CullTranformLocalPositionX();
    void CullTranformLocalPositionY();
    void CullTranformLocalPositionZ();
    void CullTranformLocalRotationX();
    void CullTranformLocalRotationY();
    void CullTranformLocalRotationZ();
    void CullTranformLocalScaleX();
    void CullTranformLocalScaleY();
    void CullTranformLocalScaleZ();

private:
    enum class Value { Position, Rotation, Scale };
    void Cull(Value value, int axis);
};
