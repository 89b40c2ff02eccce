/*
 * Detaches the transform in Start by giving it a null parent.
 */
#include "game/sceneutil/SetParent.h"

#include "engine/core/Transform.h"

void SetParent::Start()
{
    GetTransform()->SetParent(nullptr, true);
}
