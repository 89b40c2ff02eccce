/*
 * Closes a tip overlay by setting the time scale back to 1 and destroying the object this
 * component sits on.
 */
#include "game/frontend/DestoryFreeModeTip.h"

#include "engine/core/GameObject.h"
#include "game/core/TimeManager.h"

void DestoryFreeModeTip::OnClickDestory()
{
    TimeManager::Set_scale(1.0f);
    engine::Destroy(GetGameObject());
}

void DestoryFreeModeTip::Reflect(engine::TypeBuilder<DestoryFreeModeTip>& t)
{
    t.Method("OnClickDestory", &DestoryFreeModeTip::OnClickDestory);
}
