/*
 * Starts one yoyo tween whose target is fixed in Start: from y = 2 with a rise of 1 it runs
 * between 2 and 3.
 */
#include "game/sceneutil/AutoMove.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

using namespace engine;

void AutoMove::Start()
{
    Transform* tr = GetTransform();
    TransformTween::MoveY(tr, tr->GetPosition().y + Move_Y_Hight, MoveSpeed).SetLoops(Loop, LoopType::Yoyo);
}

void AutoMove::Reflect(TypeBuilder<AutoMove>& t)
{
    t.Field("Move_Y_Hight", &AutoMove::Move_Y_Hight)
        .Field("MoveSpeed", &AutoMove::MoveSpeed)
        .Field("Loop", &AutoMove::Loop);
}
